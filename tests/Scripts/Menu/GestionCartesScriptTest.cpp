// The card grid in the real menu: cards drawn from the roster, the page scale on wide screens,
// the page colours and the roller's drop, the unlock button's slide and looks, the bands, the
// marker's blink (a soft pulse with less motion), which card taps select (and save) an alien, and
// the ads starting.

#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/MenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

GameObject& card(MenuWorld& m, int q) {
    return m.find("CanvasCarrousel/Cartes/BaseCarrousel/Page" + std::to_string(q / 12) + "/Carte" +
                  std::to_string(q));
}
Color bodyColor(MenuWorld& m, int q) {
    return card(m, q).child(1)->getComponent<engine::UIImage>()->color;
}
Color eyesColor(MenuWorld& m, int q) {
    return card(m, q).child(2)->getComponent<engine::UIImage>()->color;
}
engine::UIImage& marker(MenuWorld& m) {
    return *m.find("CanvasCarrousel/Cartes/BaseCarrousel/CarteSelection")
                .getComponent<engine::UIImage>();
}
Color sleeve(MenuWorld& m) {
    return m.find("CanvasBandes/Rouleau/Manchon").getComponent<engine::UIImage>()->color;
}
float rollerY(MenuWorld& m) {
    return m.find("CanvasBandes/Rouleau").transform().position().y;
}
float unlockY(MenuWorld& m) {
    return m.find("CanvasBandes/ButtonUnlock").transform().position().y;
}
// Drags finger 0 from the middle of the band by dx, half a unit a frame, then lifts it and lets
// the strip settle.
void slowDrag(MenuWorld& m, float dx) {
    const Vec2 from{0.f, 6.f};
    m.down(0, from);
    m.w.frames(1);
    const Vec2 at = m.drag(0, from, dx, static_cast<int>(std::abs(dx) * 2.f));
    m.up(0, at);
    m.w.frames(60);
}

TEST(GestionCartesScriptTest, AFreshInstallationShowsAlienZeroInColourAndSilhouettesOnPageZero) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    const Variables& v = *Variables::instance;
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 0);
    EXPECT_EQ(bodyColor(m, 0), v.GetAlienColor(0));
    EXPECT_EQ(eyesColor(m, 0), kWhite);
    for (int q = 1; q < 12; ++q) {
        EXPECT_EQ(bodyColor(m, q), kBlack) << q;
        EXPECT_EQ(eyesColor(m, q), kBlack) << q;
    }
    // Each card shows its alien's shape, eyes straight ahead.
    auto* body = card(m, 30).child(1)->getComponent<engine::UIImage>();
    auto* eyes = card(m, 30).child(2)->getComponent<engine::UIImage>();
    EXPECT_EQ(body->spriteName(), "Alien6");
    EXPECT_EQ(eyes->spriteName(), "Eyes6-Centre");

    // The marker sits on alien 0's card and blinks: 0.2 s shown, 0.2 s hidden.
    EXPECT_EQ(marker(m).gameObject().transform().position(), card(m, 0).transform().position());
    std::vector<float> alphas;
    for (int i = 0; i < 48; ++i) {
        m.w.frames(1);
        alphas.push_back(marker(m).color.a);
    }
    int changes = 0;
    for (size_t i = 1; i < alphas.size(); ++i) changes += alphas[i] != alphas[i - 1];
    EXPECT_EQ(changes, 4);  // every 12 frames

    // The unlock button is shown, and the counter offers the three free unlocks.
    const auto f = m.cartesFields();
    EXPECT_EQ(f["unlockVisible"], true);
    EXPECT_EQ(f["aliensToUnlock"].size(), 11u);
    EXPECT_FLOAT_EQ(unlockY(m), -50.f);
    const auto& counter = m.find("CanvasBandes/CombienFreeAliens");
    EXPECT_TRUE(counter.activeSelf());
    EXPECT_EQ(counter.getComponent<engine::UIText>()->text, "3");
}

TEST(GestionCartesScriptTest, WithLessMotionTheMarkerBreathesInsteadOfBlinking) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    SettingsScript* settings = SettingsScript::find(m.w.scene());
    ASSERT_NE(settings, nullptr);
    settings->ChangeReducedMotion(true);
    m.w.frames(1);
    float lowest = 1.f, highest = 0.f, largestStep = 0.f;
    float last = marker(m).color.a;
    for (int i = 0; i < 120; ++i) {
        m.w.frames(1);
        const float a = marker(m).color.a;
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        largestStep = std::max(largestStep, std::fabs(a - last));
        last = a;
    }
    // Never hidden, never a jump: it swells and fades over more than a second.
    EXPECT_GE(lowest, 0.5f);
    EXPECT_GT(highest - lowest, 0.3f);
    EXPECT_LT(largestStep, 0.05f);
}

TEST(GestionCartesScriptTest, WideScreensStretchEachCardsOffsetFromItsPageByThePageScale) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 2160, 1.f}, {1120, 1680, 84.f / 63.f}, {1080, 2520, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        MenuWorld m({.width = c.w, .height = c.h});
        ASSERT_TRUE(m.open());
        const float espace = Variables::instance->GetEspaceEntrePages();
        EXPECT_FLOAT_EQ(espace, 46.f * c.scale);
        GameObject& page1 = m.find("CanvasCarrousel/Cartes/BaseCarrousel/Page1");
        EXPECT_FLOAT_EQ(page1.transform().position().x, espace);
        // Slot 5 stands 14.5 right of its page's centre in the scene (12 would go to 16 at 84/63).
        const float offset = card(m, 17).transform().position().x - page1.transform().position().x;
        EXPECT_NEAR(offset, 14.5f * c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(card(m, 17).child(0)->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(page1.child(0)->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(marker(m).gameObject().transform().localScale().x, c.scale);
    }
}

TEST(GestionCartesScriptTest, ANewPageColourRecoloursAndDropsTheRollerButTheSameColourDoesNot) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    const Variables& v = *Variables::instance;
    const float rest = rollerY(m);
    const Color green = v.GetAlienColor(0), yellow = v.GetAlienColor(24);
    EXPECT_EQ(sleeve(m), green);

    // Page 0 to 1: one colour, no drop.
    const Vec2 from{0.f, 6.f};
    m.down(0, from);
    m.w.frames(1);
    Vec2 at = from;
    float highest = rest;
    while (m.carrousel().GetQuellePageActive() == 0) {
        at.x -= 0.5f;
        m.move(0, at);
        m.w.frames(1);
        highest = std::max(highest, rollerY(m));
    }
    m.w.frames(1);
    EXPECT_FLOAT_EQ(highest, rest);
    EXPECT_EQ(sleeve(m), green);

    // Page 1 to 2: the sleeve, the reminder band and image A turn yellow, and the roller
    // drops in from 6 above its rest, easing back down.
    while (m.carrousel().GetQuellePageActive() == 1) {
        at.x -= 0.5f;
        m.move(0, at);
        m.w.frames(1);
    }
    EXPECT_EQ(sleeve(m), yellow);
    EXPECT_EQ(m.find("CanvasBandes/Rappel").getComponent<engine::UIImage>()->color, yellow);
    EXPECT_EQ(m.find("CanvasBandes/ButtonUnlock/A").getComponent<engine::UIImage>()->color, yellow);
    EXPECT_FLOAT_EQ(rollerY(m), rest + 6.f);
    m.w.frames(1);
    EXPECT_NEAR(rollerY(m), rest + 4.5f, 1e-3f);  // a quarter of the way at 15 per second
    m.up(0, at);
    m.w.frames(60);
    EXPECT_NEAR(rollerY(m), rest, 1e-3f);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 2);
}

TEST(GestionCartesScriptTest, TheUnlockButtonSlidesAwayOnAFullPageAndBack) {
    // Page 0 all unlocked, page 1 with locked aliens.
    std::vector<int> unlocked;
    for (int q = 0; q < 12; ++q) unlocked.push_back(q);
    GameWorldOptions o;
    o.saveText = aliensSave(unlocked);
    MenuWorld m(o);
    ASSERT_TRUE(m.open());
    // As far below the bottom edge (-63) as its rest (-50) is above it.
    EXPECT_EQ(m.cartesFields()["unlockVisible"], false);
    EXPECT_NEAR(unlockY(m), -76.f, 0.05f);
    EXPECT_FLOAT_EQ(m.find("CanvasBandes/ButtonUnlock").transform().position().x, 0.f);
    // The band says what the page is instead.
    engine::GameObject& complete = m.find("CanvasBandes/PageComplete");
    EXPECT_TRUE(complete.activeSelf());
    EXPECT_EQ(complete.getComponent<engine::UIText>()->text, "Page complete \xc2\xb7 12/12");

    slowDrag(m, -24.f);
    EXPECT_EQ(m.carrousel().GetQuellePageActive(), 1);
    EXPECT_EQ(m.cartesFields()["unlockVisible"], true);
    EXPECT_FALSE(complete.activeSelf());
    EXPECT_NEAR(unlockY(m), -50.f, 0.05f);
    EXPECT_EQ(m.cartesFields()["aliensToUnlock"],
              (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST(GestionCartesScriptTest, TheUnlockButtonsLookAndCounterFollowTheUnlockedCount) {
    struct Case {
        std::vector<int> unlocked;
        const char* imageA;
        const char* imageB;
        bool counter;
        const char* left;
    } cases[] = {
        {{0, 1}, "BoutonUnlock", "BoutonUnlockIcone", true, "2"},
        {{0, 1, 2}, "BoutonUnlock", "BoutonUnlockIcone", true, "1"},
        {{0, 1, 2, 3}, "BoutonUnlockPub", "BoutonUnlockIconePub", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageA);
        GameWorldOptions o;
        o.saveText = aliensSave(c.unlocked);
        MenuWorld m(o);
        ASSERT_TRUE(m.open());
        EXPECT_EQ(
            m.find("CanvasBandes/ButtonUnlock/A").getComponent<engine::UIImage>()->spriteName(),
            c.imageA);
        EXPECT_EQ(
            m.find("CanvasBandes/ButtonUnlock/B").getComponent<engine::UIImage>()->spriteName(),
            c.imageB);
        const auto& counter = m.find("CanvasBandes/CombienFreeAliens");
        EXPECT_EQ(counter.activeSelf(), c.counter);
        if (c.counter) {
            EXPECT_EQ(counter.getComponent<engine::UIText>()->text, c.left);
        }
    }
}

TEST(GestionCartesScriptTest, TheBandsStandOnTheReminderBandAndUnderTheTopEdge) {
    struct Case {
        int w, h;
        float rappel, rappelY, basse, haute, scaleX;
    } cases[] = {
        // 63 x 126, unlock button at -50: the band is 63 - 50 + 10 tall.
        {1080, 2160, 23.f, -51.5f, -24.5f, 47.5f, 1.f},
        {1080, 2520, 23.f, -62.f, -35.f, 58.f, 1.f},      // 63 x 147
        {1080, 1440, 23.f, -51.5f, -24.5f, 47.5f, 1.5f},  // 94.5 x 126
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        MenuWorld m({.width = c.w, .height = c.h});
        ASSERT_TRUE(m.open());
        GameObject& rappel = m.find("CanvasBandes/Rappel");
        EXPECT_NEAR(rappel.transform().localScale().y, c.rappel, 1e-3f);
        EXPECT_NEAR(rappel.transform().localScale().x, Variables::instance->GetGameWidth(), 1e-3f);
        EXPECT_NEAR(rappel.transform().position().y, c.rappelY, 1e-3f);
        EXPECT_NEAR(m.cartes().GetImageRappelHeight(), c.rappel, 1e-3f);
        GameObject& bands = m.find("CanvasFond/Degrade");
        for (int i = 0; i < 2; ++i) {
            GameObject& band = *bands.child(i);
            EXPECT_NEAR(band.transform().position().y, i == 0 ? c.haute : c.basse, 1e-3f) << i;
            EXPECT_NEAR(band.transform().localScale().x, c.scaleX, 1e-4f);
            EXPECT_EQ(band.getComponent<engine::UIImage>()->color, (Color{1.f, 1.f, 1.f, 0.25f}));
        }
    }
}

TEST(GestionCartesScriptTest, OnlyATapOnAnUnlockedCardOfTheActivePageSelectsAndSaves) {
    struct Case {
        const char* what;
        Vec2 at;       // where the finger goes down
        float wander;  // how far it drags left and back before lifting
        int selected;  // afterwards
    } cases[] = {
        {"unlocked card 5", {14.5f, 13.f}, 0.f, 5},
        {"the selected card again", {-14.5f, 27.f}, 0.f, 0},
        {"locked card 1", {0.f, 27.f}, 0.f, 0},
        {"card 12, on the next page", {28.f, 27.f}, 0.f, 0},
        {"card 5 at the end of a drag", {14.5f, 13.f}, 3.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorldOptions o;
        o.saveText = aliensSave({0, 5, 12});
        MenuWorld m(o);
        ASSERT_TRUE(m.open());
        ASSERT_FALSE(m.clickSounding());
        const std::string before = engine::files::read(m.w.savePath()).value_or("");
        m.down(3, c.at);
        m.w.frames(1);
        Vec2 at = c.at;
        if (c.wander > 0.f) {
            at = m.drag(3, at, -c.wander, 6);
            at = m.drag(3, at, c.wander, 6);
        }
        m.up(3, at);
        m.w.frames(1);
        const bool picked = c.selected != 0 || std::string(c.what) == "the selected card again";
        EXPECT_EQ(m.clickSounding(), picked);  // an ignored tap makes no sound
        EXPECT_EQ(Variables::instance->GetQuelAlien(), c.selected);
        const auto file = nlohmann::json::parse(engine::files::read(m.w.savePath()).value());
        EXPECT_EQ(file["quelAlien"], c.selected);
        if (!picked) {
            EXPECT_EQ(engine::files::read(m.w.savePath()).value_or(""), before);
        }
        if (picked) {
            EXPECT_EQ(marker(m).gameObject().transform().position(),
                      card(m, c.selected).transform().position());
        }
    }
}

TEST(GestionCartesScriptTest, TheAdsObjectComesOnAQuarterSecondAfterTheLoad) {
    MenuWorld m;
    ASSERT_TRUE(m.w.openPlayScene());
    m.w.engine.scenes().load("MenuScene");
    m.w.frames(1);  // the load happens at the end of this frame
    ASSERT_EQ(m.w.scene().name(), "MenuScene");
    GameObject& ads = m.find("AdsHolder");
    double before = 0.0;
    while (!ads.activeSelf() && m.w.engine.time().timeSinceLevelLoad < 1.0) {
        before = m.w.engine.time().timeSinceLevelLoad;
        m.w.frames(1);
    }
    // On in the first frame past a quarter second: 16 frames of 1/60 s.
    EXPECT_LE(before, 0.25 + 1e-6);
    EXPECT_GT(m.w.engine.time().timeSinceLevelLoad, 0.25);
    EXPECT_NEAR(m.w.engine.time().timeSinceLevelLoad, 16.0 / 60.0, 1.5 / 60.0);
    EXPECT_EQ(m.cartesFields()["adsLaunched"], true);
}

}  // namespace
