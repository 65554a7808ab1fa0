// The alien unlock on the real menu scene with a test double of the ad service: free unlocks,
// paid unlocks in every order of reward and close, an ad outliving the grid that asked for it,
// the unlock saved before its reveal, the reveal's timing and paint drops, which rest once they
// have fallen out of sight, and the new alien's moment after it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "GameWorld.h"
#include "Scripts/General/AdsScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "Services/FakeAdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {

// The menu of a player with this many aliens unlocked, its first ad loaded (or not).
struct Menu {
    explicit Menu(int unlocked, bool loadAd = true) {
        GameWorldOptions o;
        o.saveText = aliensSave(firstAliens(unlocked));
        o.ads = &ads;
        w = std::make_unique<GameWorld>(o);
        EXPECT_TRUE(w->openMenu());
        grid = w->scene().find("CanvasCarrousel/Cartes")->getComponent<GestionCartesScript>();
        EXPECT_EQ(ads.waitingLoads(), 1);  // the first load went out about 0.25 s in
        if (loadAd) ad = ads.answerLoad();
    }
    int unlocked() const { return Variables::instance->GetCombienAliensUnlocked(); }
    nlohmann::json field(const std::string& name) const { return fieldsOf(*grid)[name]; }
    bool messageShown() const { return w->scene().find("CanvasMessage")->activeSelf(); }
    void frames(int n) { w->frames(n); }

    services::FakeAdService ads;  // outlives the world, as the real one outlives the engine
    std::unique_ptr<GameWorld> w;
    GestionCartesScript* grid = nullptr;
    std::shared_ptr<services::FakeRewardedAd> ad;
};

TEST(UnlockTest, ThreeFreeUnlocksOnTheActivePageThenTheAdIsAsked) {
    Menu m(1);
    for (int n = 1; n <= 3; ++n) {
        const auto before = m.field("aliensToUnlock");
        m.grid->ClickUnlock();
        EXPECT_EQ(m.unlocked(), n + 1);
        const int q = m.field("quelAlienUnlocked");
        EXPECT_LT(q, 12);  // on the active page, among its locked aliens
        EXPECT_NE(std::find(before.begin(), before.end(), q), before.end());
        EXPECT_EQ(m.ad->shows, 0);
        m.frames(300);  // the roller's sweeps, then the new alien's reveal
        EXPECT_FALSE(m.grid->IsAnimUnlock());
    }
    m.grid->ClickUnlock();
    EXPECT_EQ(m.unlocked(), 4);
    EXPECT_EQ(m.ad->shows, 1);
    EXPECT_TRUE(m.messageShown());
}

// The new alien's reveal once the roller is home: shown for its time, or until a tap that picks
// nothing, while the back key leaves the menu as ever.
TEST(UnlockTest, TheRevealShowsTheNewAlienForItsTimeOrUntilATapThatPicksNothing) {
    for (const char* ending : {"time", "tap", "back"}) {
        SCOPED_TRACE(ending);
        Menu m(1);
        m.grid->ClickUnlock();
        const int q = m.field("quelAlienUnlocked");
        int reel = 0;
        while (m.field("unlockAnim").get<bool>() && reel < 600) {
            m.frames(1);
            ++reel;
        }
        engine::GameObject& layer = *m.w->scene().find("CanvasReveal/Layer");
        ASSERT_TRUE(layer.activeSelf());
        EXPECT_TRUE(m.grid->IsAnimUnlock());
        const auto* body = layer.find("Card/Big/Corps")->getComponent<engine::UIImage>();
        EXPECT_EQ(body->color, Variables::instance->GetAlienColor(q));
        if (std::string(ending) == "time") {
            m.frames(static_cast<int>(GameConstants::Moments::kRevealSeconds * 60.f) - 2);
            EXPECT_TRUE(layer.activeSelf());
            m.frames(3);
        } else if (std::string(ending) == "tap") {
            // A tap on the new alien's card, under the reveal: it only ends the reveal.
            m.frames(20);
            const engine::Vec3 card =
                m.w->scene()
                    .find("CanvasCarrousel/Cartes/BaseCarrousel/Page0/Carte" + std::to_string(q))
                    ->transform()
                    .position();
            m.w->touch(engine::RawKind::TouchDown, 3, 540.f + card.x * 2160.f / 126.f,
                       1080.f + card.y * 2160.f / 126.f);
            m.frames(1);
            m.w->touch(engine::RawKind::TouchUp, 3, 540.f + card.x * 2160.f / 126.f,
                       1080.f + card.y * 2160.f / 126.f);
            m.frames(2);
            EXPECT_EQ(Variables::instance->GetQuelAlien(), 0);
        } else {
            m.frames(20);
            m.w->back();
            m.frames(2);
            EXPECT_FALSE(MenuControler::instance->IsMenuReady());  // on its way out
            continue;
        }
        EXPECT_FALSE(layer.activeSelf());
        EXPECT_FALSE(m.grid->IsAnimUnlock());
        EXPECT_EQ(Variables::instance->GetQuelAlien(), 0);
    }
}

// Each case: what the ad network reports, one event per frame ('R' reward, 'C' close, 'F' a
// failed show, '.' a frame with nothing), and whether one alien is then unlocked.
struct Order {
    const char* events;
    bool unlocks;
};

class AdOrderTest : public ::testing::TestWithParam<Order> {};

TEST_P(AdOrderTest, OneUnlockExactlyWhenTheRewardCame) {
    Menu m(4);
    m.grid->ClickUnlock();
    ASSERT_EQ(m.ad->shows, 1);
    m.ad->open();
    bool closedOrFailed = false;
    for (const char* e = GetParam().events; *e; ++e) {
        if (*e == 'R') m.ad->earnReward();
        if (*e == 'C') m.ad->close();
        if (*e == 'F') m.ad->failToShow("could not show");
        closedOrFailed = closedOrFailed || *e == 'C' || *e == 'F';
        m.frames(1);
    }
    m.frames(200);
    EXPECT_EQ(m.unlocked(), GetParam().unlocks ? 5 : 4);
    // The waiting message goes with the close or the failure, and only then.
    EXPECT_EQ(m.messageShown(), !closedOrFailed);
}

INSTANTIATE_TEST_SUITE_P(Orders, AdOrderTest,
                         ::testing::Values(Order{"RC", true}, Order{"CR", true},
                                           Order{"C....R", true}, Order{"RRC", true},
                                           Order{"RCR", true}, Order{"CC", false},
                                           Order{"F", false}, Order{"", false}, Order{"R", false}),
                         [](const auto& info) {
                             std::string name;
                             for (const char* e = info.param.events; *e; ++e) {
                                 name += *e == '.' ? '_' : *e;
                             }
                             return name.empty() ? std::string("Nothing") : name;
                         });

TEST(UnlockTest, AnAdClosedEarlyUnlocksNothingAndTheNextTapOnlyClearsTheMark) {
    Menu m(4);
    m.grid->ClickUnlock();
    m.ad->close();
    m.frames(1);
    EXPECT_EQ(m.unlocked(), 4);
    EXPECT_EQ(m.field("adClosed"), true);
    EXPECT_EQ(m.ads.waitingLoads(), 1);  // the next ad was asked for at once
    auto next = m.ads.answerLoad();
    m.grid->ClickUnlock();
    EXPECT_EQ(m.field("adClosed"), false);
    EXPECT_EQ(next->shows, 0);
    m.grid->ClickUnlock();
    EXPECT_EQ(next->shows, 1);
}

TEST(UnlockTest, NoAdOrAFailedLoadShowsTheNoConnectionMessageAndIsNotRetried) {
    Menu m(4, false);
    m.ads.failLoad("No fill.");
    m.frames(1);
    EXPECT_TRUE(engine::Log::contains(
        engine::LogLevel::Error,
        "Rewarded ad failed to load an ad with error : Code: 3, Message: No fill."));
    m.grid->ClickUnlock();
    EXPECT_TRUE(m.messageShown());
    EXPECT_EQ(
        fieldsOf(
            *m.w->scene().find("CanvasMessage")->getComponent<engine::Behaviour>())["messageType"],
        "NoInternet");
    m.frames(120);
    EXPECT_EQ(m.ads.waitingLoads(), 0);
    EXPECT_EQ(m.unlocked(), 4);
}

TEST(UnlockTest, QuittingTheMenuWhileTheAdIsUpDropsItsLateRewardAndClose) {
    Menu m(4);
    m.grid->ClickUnlock();
    m.ad->open();
    m.frames(1);
    MenuControler::instance->ClickQuit();
    for (int i = 0; i < 200 && m.w->scene().name() != "GameScene"; ++i) m.frames(1);
    ASSERT_EQ(m.w->scene().name(), "GameScene");
    m.ad->earnReward();  // the grid that asked has gone with its scene
    m.ad->close();
    m.frames(60);
    EXPECT_EQ(m.unlocked(), 4);
    ASSERT_NE(AdsScript::instance, nullptr);
    EXPECT_EQ(m.ads.waitingLoads(), 1);  // the ads carry on: the next one is loading

    // Back in the menu: no second loader and no second load, but the service is started again.
    m.ads.answerLoad();
    ASSERT_TRUE(m.w->enterMenu());
    m.frames(60);
    EXPECT_EQ(m.ads.initializeCalls, 2);
    EXPECT_EQ(m.ads.unitsLoaded.size(), 2u);
    EXPECT_EQ(m.w->engine.scenes().current()->findByName("AdsHolder"), nullptr);
}

TEST(UnlockTest, TheUnlockIsSavedBeforeItsRevealSurvivesLeavingAndAKill) {
    Menu m(1);
    m.grid->ClickUnlock();
    const int q = m.field("quelAlienUnlocked");
    // Written before any frame of the reveal: a process killed now keeps the alien.
    std::stringstream text;
    text << std::ifstream(m.w->savePath()).rdbuf();
    const auto saved = nlohmann::json::parse(text.str());
    EXPECT_EQ(saved["alienLocked"][q], false);
    m.frames(40);
    ASSERT_TRUE(m.grid->IsAnimUnlock());
    MenuControler::instance->ClickQuit();
    for (int i = 0; i < 200 && m.w->scene().name() != "GameScene"; ++i) m.frames(1);
    EXPECT_FALSE(Variables::instance->IsAlienLocked(q));
}

TEST(UnlockTest, TheReelColoursTheAlienAtTheTopOfTheFirstSweepAndRestsExactly) {
    Menu m(1);
    m.grid->ClickUnlock();
    const int q = m.field("quelAlienUnlocked");
    const engine::GameObject& roller = *m.w->scene().findByName("Rouleau");
    const engine::GameObject& card = *m.w->scene().findByName("Carte" + std::to_string(q));
    const engine::UIImage& body = *card.child(1)->getComponent<engine::UIImage>();
    const engine::Color colour = Variables::instance->GetAlienColor(q);
    const float restY = m.field("vecBaseRouleau")[1];
    const float cardY = card.transform().position().y;

    int frame = 0, waitFrames = 0, bursts = 0, burstsOutside = 0, last = 1, lastDrop = 0;
    float lastY = roller.transform().position().y;
    bool coloured = false, rested = false;
    while (m.grid->IsAnimUnlock() && frame++ < 600) {
        const bool black = body.color.r == 0.f && body.color.g == 0.f && body.color.b == 0.f;
        m.frames(1);
        const int state = m.field("state");
        const int drop = m.field("quellePeinture");
        const float y = roller.transform().position().y;
        waitFrames += state == 1 ? 1 : 0;
        if (last == 3 && state == 4) {
            // The silhouette turns, within 0.3 of the highest point, 12 above the card.
            EXPECT_TRUE(black);
            EXPECT_GE(y, cardY + 12.f - 0.3f);
            EXPECT_FLOAT_EQ(body.color.r, colour.r);
            coloured = true;
        } else if (state >= 1 && state < 4) {
            EXPECT_EQ(body.color.r, 0.f) << "coloured too early, state " << state;
        }
        if (drop != lastDrop) {
            ++bursts;
            // Drops fly from the first arrival on the card (end of state 2) until the third
            // (end of state 6), never before or after.
            if (state <= 2 || last == 7 || last == 0) ++burstsOutside;
        }
        if (last == 7 && state == 0) {
            EXPECT_LT(lastY, restY);
            EXPECT_FLOAT_EQ(y, restY);
            rested = true;
        }
        last = state;
        lastDrop = drop;
        lastY = y;
    }
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(rested);
    EXPECT_EQ(waitFrames, 29);  // 0.5 s; the thirtieth frame already moves on
    EXPECT_GE(bursts, 7);
    EXPECT_EQ(burstsOutside, 0);
}

TEST(UnlockTest, DropsFlyInARingOfTwentyBurstsWithinTheirRanges) {
    Menu m(1);
    m.grid->ClickUnlock();
    m.frames(1);
    const engine::GameObject& roller = *m.w->scene().findByName("Rouleau");
    std::vector<engine::GameObject*> drops = m.w->scene().findWithTag("Peinture");
    ASSERT_EQ(drops.size(), 100u);
    for (const auto* d : drops) EXPECT_FALSE(d->activeSelf());
    const engine::Color colour = Variables::instance->GetAlienColor(m.field("quelAlienUnlocked"));
    for (int burst = 0; burst < 21; ++burst) {
        // Six frames of 1/60 s make the 0.1 s between two bursts.
        for (int i = 0; i < 6; ++i) m.grid->GestionPeinture();
        EXPECT_EQ(m.field("quellePeinture"), (burst + 1) % 20 * 5);
        const engine::Vec3 r = roller.transform().position();
        for (int k = 0; k < 5; ++k) {
            const engine::GameObject& d = *drops[static_cast<size_t>(burst % 20 * 5 + k)];
            EXPECT_TRUE(d.activeSelf());
            const engine::Vec3 p = d.transform().position();
            EXPECT_GE(p.x, r.x + 1.f - 4.f - 1e-4f);
            EXPECT_LE(p.x, r.x + 1.f + 4.1f + 1e-4f);
            EXPECT_FLOAT_EQ(p.y, r.y - 6.f);
            const float s = d.transform().localScale().x;
            EXPECT_GE(s, 1.f);
            EXPECT_LE(s, 3.f);
            const engine::Vec2 v = d.getComponent<engine::Rigidbody>()->velocity();
            EXPECT_GE(v.x, -20.f);
            EXPECT_LE(v.x, 20.1f);
            EXPECT_GE(v.y, 0.f);
            EXPECT_LE(v.y, 109.f);
            EXPECT_EQ(v.y, std::floor(v.y));  // a whole number
        }
    }
    for (const auto* d : drops) {
        EXPECT_TRUE(d->activeSelf());  // a burst puts no earlier drop away
        EXPECT_FLOAT_EQ(d->getComponent<engine::SpriteRenderer>()->color.g, colour.g);
    }
    // Thrown, they fall under the menu's gravity: 240 units/s² take 12 units/s in 3 frames.
    const float vy = drops[0]->getComponent<engine::Rigidbody>()->velocity().y;
    m.frames(3);
    EXPECT_NEAR(drops[0]->getComponent<engine::Rigidbody>()->velocity().y, vy - 12.f, 0.5f);
}

TEST(UnlockTest, DropsOutOfSightBelowTheScreenRestAndTheRingGoesOn) {
    Menu m(1);
    std::vector<engine::GameObject*> drops = m.w->scene().findWithTag("Peinture");
    ASSERT_EQ(drops.size(), 100u);
    const float bottom = -Variables::instance->GetGameHeight() * 0.5f;
    m.grid->ClickUnlock();
    // Through the reveal and five seconds of falling, a drop is hidden only once it is below
    // the screen, and then every one has been.
    for (int frame = 0; frame < 900; ++frame) {
        std::vector<std::optional<float>> shownAt(drops.size());
        for (size_t i = 0; i < drops.size(); ++i) {
            if (drops[i]->activeSelf()) shownAt[i] = drops[i]->transform().position().y;
        }
        m.frames(1);
        for (size_t i = 0; i < drops.size(); ++i) {
            if (shownAt[i] && !drops[i]->activeSelf()) {
                EXPECT_LT(*shownAt[i], bottom) << i;
            }
        }
    }
    ASSERT_FALSE(m.grid->IsAnimUnlock());
    for (const auto* d : drops) EXPECT_FALSE(d->activeSelf());
    // The next unlock throws on from where the ring stopped.
    const int next = m.field("quellePeinture");
    m.grid->ClickUnlock();
    for (int i = 0; i < 200 && m.field("quellePeinture").get<int>() == next; ++i) m.frames(1);
    for (size_t i = 0; i < drops.size(); ++i) {
        const bool thrown = static_cast<int>(i) >= next && static_cast<int>(i) < next + 5;
        EXPECT_EQ(drops[i]->activeSelf(), thrown) << i;
    }
}

}  // namespace
