// The local house-ad service: what each mode answers and when, the ad on screen holding the
// input, its countdown to the reward, its close and skip controls.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Services/Ads/HouseAdScreen.h"
#include "Services/Ads/HouseAdService.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using services::HouseAdMode;
using services::HouseAdService;

// Runs a bare engine with one scene and a camera, with no game behind it. A test builds a service
// on this engine, gets an ad from load(), starts it with show() and steps time with frames().
// Events and rewards all land in calls in the order they arrive, so one comparison checks both
// what happened and in which order.
struct HouseAdTest : ::testing::Test {
    HouseAdTest() : e(config()) {
        engine::Log::setEcho(false);
        e.registerScene("S", [](engine::Scene& s) {
            s.createObject("cam").addComponent<engine::Camera>().orthographicSize = 63.f;
        });
        e.scenes().loadNow("S");
    }
    static engine::EngineConfig config() {
        auto c = quietConfig();
        c.screen = {540, 1080, 160.f};
        return c;
    }
    // A fixed step of 1/60 s, so 60 frames are one second of game time; the frame counts in the
    // tests are worked out from that.
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(1.f / 60.f);
    }
    // Loads an ad and answers it; records every event of the ad.
    std::shared_ptr<services::RewardedAd> load(HouseAdService& ads) {
        std::shared_ptr<services::RewardedAd> got;
        ads.loadRewardedAd("unit", ads.defaultRequest(),
                           [&](std::shared_ptr<services::RewardedAd> ad, auto) { got = ad; });
        // The answer takes about 30 frames, so 40 leave a margin. It has to come before this
        // method returns, since the handler writes to the local got by reference.
        frames(40);
        if (!got) return got;
        // The reward is not among these events: it comes through the handler passed to show().
        got->events.fullScreenContentOpened = [this] { calls.push_back("opened"); };
        got->events.impressionRecorded = [this] { calls.push_back("impression"); };
        got->events.clicked = [this] { calls.push_back("clicked"); };
        got->events.fullScreenContentClosed = [this] { calls.push_back("closed"); };
        got->events.fullScreenContentFailed = [this](const services::AdError& err) {
            calls.push_back("failed: " + err.message);
        };
        got->events.paid = [this](const services::AdValue&) { calls.push_back("paid"); };
        return got;
    }
    void show(services::RewardedAd& ad) {
        ad.show([this](const services::Reward&) { calls.push_back("reward"); });
    }
    services::HouseAdScreen* screen() {
        // Looked up afresh on each call because the object goes when the ad ends; null means no ad
        // is on screen.
        engine::GameObject* o = e.scenes().kept().find("HouseAd");
        return o ? o->getComponent<services::HouseAdScreen>() : nullptr;
    }
    engine::Engine e;
    std::vector<std::string> calls;
    // What the game hands the ad; the game's state is not up here.
    services::HouseAdContent shown{.storeAddress = "https://store.example/glow"};
    // Reads shown at the moment it is called, so a test can change the content between the load
    // and the show and see which one was used.
    services::HouseAdContentSource content = [this] { return shown; };
};

TEST_F(HouseAdTest, EachModeAnswersALoadAfterTheDelayBetweenFrames) {
    struct Case {
        HouseAdMode mode;
        bool ad;
        std::string error;
    };
    // ShowFails still answers the load with an ad; its failure comes only at the show.
    for (const Case& c : {Case{HouseAdMode::Fill, true, ""}, Case{HouseAdMode::ShowFails, true, ""},
                          Case{HouseAdMode::NoFill, false, "Code: 3, Message: No fill."},
                          Case{HouseAdMode::Offline, false, "Network error"}}) {
        HouseAdService ads(e, c.mode, content);
        int answers = 0;
        bool gotAd = false;
        std::string error;
        long frameOfAnswer = -1;
        ads.loadRewardedAd("unit", ads.defaultRequest(), [&](auto ad, auto err) {
            ++answers;
            gotAd = ad != nullptr;
            if (err) error = err->text();
            frameOfAnswer = e.time().frameCount;
        });
        EXPECT_EQ(answers, 0);  // never from inside the call
        // Taken after the request and before the next frame, so the difference is the delay
        // itself: 0.5 s at 60 frames a second is 30.
        const long start = e.time().frameCount;
        // Twice the delay, which leaves time for a wrongly repeated answer to be counted.
        frames(60);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(gotAd, c.ad);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // About half a second of game time later.
        EXPECT_NEAR(static_cast<double>(frameOfAnswer - start), 30.0, 1.0);
    }
}

TEST_F(HouseAdTest, WatchedToTheEndItRewardsThenClosesOnTheCloseControl) {
    HouseAdService ads(e, HouseAdMode::Fill, content);
    auto ad = load(ads);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->canShowAd());
    EXPECT_NE(ad->responseInfo().find("unit"), std::string::npos);
    show(*ad);
    EXPECT_TRUE(calls.empty());  // the answers come between frames
    // The ad is spent from the call to show() on, before its screen has even opened.
    EXPECT_FALSE(ad->canShowAd());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "impression"}));
    ASSERT_NE(screen(), nullptr);

    // Nothing behind it hears the input, the back key neither.
    e.input().push({engine::RawKind::TouchDown, 1, {270.f, 560.f}});
    frames(1);
    // The touch is hidden from ordinary readers of the input but still reaches the holder, which
    // is how the ad's own controls can work while the game hears nothing.
    EXPECT_EQ(e.input().touchCount(), 0);
    EXPECT_EQ(e.input().heldTouches().size(), 1u);
    e.input().push({engine::RawKind::TouchUp, 1, {270.f, 560.f}});

    // With the two frames already run since the show, this makes 1 + 1 + 297 = 299 frames, or 4.98
    // s. The three frames further down bring it to 302, or 5.03 s, just past the five seconds.
    frames(60 * 5 - 3);
    EXPECT_EQ(calls.size(), 2u);  // not yet five seconds
    // The two controls exclude each other: skip until the reward is earned, close from then on.
    EXPECT_EQ(e.findButton("HouseAdScreen.ClickClose"), nullptr);
    EXPECT_NE(e.findButton("HouseAdScreen.ClickSkip"), nullptr);
    frames(3);
    EXPECT_EQ(calls.back(), "reward");
    EXPECT_TRUE(screen()->rewardEarned());
    EXPECT_EQ(e.findButton("HouseAdScreen.ClickSkip"), nullptr);
    ASSERT_NE(e.findButton("HouseAdScreen.ClickClose"), nullptr);

    // Both handlers are called directly within one frame, so the check below also covers the order
    // of their events: the click first, then the close.
    e.findButton("HouseAdScreen.ClickCallToAction")->onClick();
    e.findButton("HouseAdScreen.ClickClose")->onClick();
    frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"opened", "impression", "reward", "clicked", "closed"}));
    EXPECT_EQ(e.platform().openedUrls().size(), 1u);
    EXPECT_EQ(screen(), nullptr);
    // The hold on the input has to end with the ad, or the game would stay deaf to touches.
    EXPECT_EQ(e.input().holder(), nullptr);
}

TEST_F(HouseAdTest, TheCountdownStandsStillWhileTheApplicationIsPaused) {
    // The player looking at another window (or with the game minimised) watches no ad.
    HouseAdService ads(e, HouseAdMode::Fill, content);
    auto ad = load(ads);
    ASSERT_TRUE(ad);
    show(*ad);
    frames(60 * 2);
    ASSERT_NE(screen(), nullptr);
    // About three of the five seconds should be left here.
    const float left = screen()->secondsLeft();
    e.setApplicationPaused(true);
    // Ten seconds are longer than the whole ad, so a countdown that kept running would have given
    // the reward by now.
    frames(60 * 10);
    EXPECT_FLOAT_EQ(screen()->secondsLeft(), left);
    EXPECT_FALSE(screen()->rewardEarned());
    e.setApplicationPaused(false);
    // The remaining time in frames, with two more for the rounding: 3 s left gives 180 + 2.
    frames(static_cast<int>(left * 60.f) + 2);
    EXPECT_TRUE(screen()->rewardEarned());
    EXPECT_EQ(calls.back(), "reward");
}

TEST_F(HouseAdTest, SkipOrBackKeyBeforeTheEndClosesWithoutTheReward) {
    for (bool backKey : {false, true}) {
        // Both rounds share the fixture, so the events of the first must not be counted in the
        // second.
        calls.clear();
        HouseAdService ads(e, HouseAdMode::Fill, content);
        auto ad = load(ads);
        show(*ad);
        // One second in, well before the reward is due.
        frames(60);
        if (backKey) {
            // The back key goes in as a raw event and passes through the input's holder, while the
            // skip control is called directly; both must end in the same events.
            e.input().push({engine::RawKind::Back, 0, {}});
        } else {
            e.findButton("HouseAdScreen.ClickSkip")->onClick();
        }
        frames(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"opened", "impression", "closed"}));
        // Runs past the moment the reward would have been due, to show that the closed ad's
        // countdown no longer pays out.
        frames(60 * 6);
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(e.input().holder(), nullptr);
    }
}

TEST_F(HouseAdTest, AFailedShowKeepsTheAdAndADestroyedAdGoesQuietly) {
    HouseAdService failing(e, HouseAdMode::ShowFails, content);
    auto ad = load(failing);
    show(*ad);
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"failed: The ad could not be shown."}));
    // Unlike a show that opens, a failed one does not use the ad up, so it can be tried again.
    EXPECT_TRUE(ad->canShowAd());
    EXPECT_EQ(screen(), nullptr);

    calls.clear();
    HouseAdService ads(e, HouseAdMode::Fill, content);
    auto shown = load(ads);
    show(*shown);
    frames(10);
    // Destroying the ad takes its screen down and gives the input back, but sends no close event
    // and no later reward.
    shown->destroy();
    frames(60 * 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "impression"}));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(e.input().holder(), nullptr);
}

TEST_F(HouseAdTest, ItShowsTheGameAsTheGameHandsItWhenTheAdOpens) {
    // A roster of twelve, the first four collected; each alien's tint names it.
    services::HouseAdContent game{.gameSize = {70.f, 140.f},
                                  .storeAddress = "https://store.example/glow"};
    for (int q = 0; q < 12; ++q) {
        // Aliens 4 to 11 are locked, which gives the eight of the count line.
        game.locked.push_back(q >= 4);
        // The red channel carries the alien's number in sixteenths, so alien 4 is 0.25 and a
        // plinth's colour tells whose look it shows.
        game.looks.push_back({nullptr, nullptr, engine::Color{q / 16.f, 0.f, 0.f, 1.f}});
    }
    struct Case {
        const char* what;
        bool locked, looks;
        std::string count;               // the count line; empty: none
        std::vector<std::string> stage;  // the plinths
        std::vector<int> prize = {};
        std::string hint = "Watch to the end to earn the reward";
    };
    // Six of the eight locked aliens; 7 and 11 are not on the stage.
    const std::vector<std::string> spread = {"Alien4", "Alien5", "Alien6",
                                             "Alien8", "Alien9", "Alien10"};
    for (const Case& c :
         {Case{"roster and looks", true, true, "8 aliens still hide in the crater", spread},
          Case{"no looks yet", true, false, "8 aliens still hide in the crater", {}},
          Case{"no roster yet", false, false, "", {}},
          // The reward is one of these: they alone stand on the stage, dark as locked cards.
          Case{"a prize",
               true,
               true,
               "3 aliens of this page still hide",
               {"Alien9", "Alien5", "Alien11"},
               {9, 5, 11},
               "Watch to the end and\none of them joins your crew"},
          Case{"the last of a page",
               true,
               true,
               "The last alien of this page",
               {"Alien7"},
               {7},
               "Watch to the end\nand it joins your crew"},
          Case{"a prize without looks",
               true,
               false,
               "8 aliens still hide in the crater",
               {},
               {9}}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // The platform's list grows over all the cases, so each one checks only what it adds.
        const size_t opened = e.platform().openedUrls().size();
        // The content at load time has another store address and no roster. If the service read it
        // too early, the checks below would meet the old address.
        shown = {.storeAddress = "https://store.example/old"};
        HouseAdService ads(e, HouseAdMode::Fill, content);
        auto ad = load(ads);
        // Asked for as the ad opens, not as it loads.
        shown = game;
        // Emptying a list stands for a game that has not handed that part over yet.
        if (!c.locked) shown.locked.clear();
        if (!c.looks) shown.looks.clear();
        // A prize changes the count line and the hint only when there are looks to show it with;
        // in the last case alien 9 is the prize without looks, and the general texts stay.
        shown.prize = c.prize;
        show(*ad);
        frames(1);
        engine::GameObject* root = e.scenes().kept().find("HouseAd");
        ASSERT_NE(root, nullptr);

        engine::GameObject* count = root->find("Count");
        EXPECT_EQ(count ? count->getComponent<engine::UIText>()->text : "", c.count);
        std::vector<std::string> stage;
        // Collected in child order, so the comparison covers the order too: the prize 9, 5, 11
        // must stand as it was handed over, not sorted.
        for (int i = 0; i < root->childCount(); ++i) {
            const engine::GameObject& o = *root->child(i);
            if (o.name().rfind("Alien", 0) == 0) stage.push_back(o.name());
        }
        EXPECT_EQ(stage, c.stage);
        EXPECT_EQ(root->find("Hint")->getComponent<engine::UIText>()->text, c.hint);
        if (!c.stage.empty()) {
            const std::string q = c.stage.front();
            const auto* body = root->find(q + "/Body")->getComponent<engine::UIImage>();
            const auto* eyes = root->find(q + "/Eyes")->getComponent<engine::UIImage>();
            // The number follows the five letters of the name: "Alien4" gives 4, and 4 / 16 =
            // 0.25.
            const float tint = static_cast<float>(std::stoi(q.substr(5))) / 16.f;
            // Without a prize the body has its own tint and the eyes full red; as a prize both are
            // dark, with red at 0.
            EXPECT_FLOAT_EQ(body->color.r, c.prize.empty() ? tint : 0.f);
            EXPECT_FLOAT_EQ(eyes->color.r, c.prize.empty() ? 1.f : 0.f);
        }
        // Laid out on the world it was handed: the skip control keeps to the left edge.
        EXPECT_FLOAT_EQ(root->find("Skip")->transform().position().x, -35.f + 12.5f);

        e.findButton("HouseAdScreen.ClickCallToAction")->onClick();
        // Ends the ad, so that the next case finds its own HouseAd object and not this one.
        e.findButton("HouseAdScreen.ClickSkip")->onClick();
        frames(1);
        ASSERT_EQ(e.platform().openedUrls().size(), opened + 1);
        EXPECT_EQ(e.platform().openedUrls().back(), "https://store.example/glow");
    }
}

}  // namespace
