// The start screen: the best score's digits and bobbing, the previewed alien and its blink,
// the options button's frames.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "Scripts/Game/CanvasStartScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Checks the start screen in the real play scene by running frames and comparing sprite names,
// positions and the script's described fields with expected values. start finds an object under
// CanvasStart, spriteOf names the picture it shows, and fieldsOf gives the script's inner state
// where the picture alone does not tell it. The timed tests count frames at 60 per second, so the
// moment at which counting starts matters.
std::string spriteOf(const GameObject* o) {
    return o->getComponent<engine::UIImage>()->spriteName();
}

GameObject* start(GameWorld& w, const std::string& path = "") {
    return w.scene().find(path.empty() ? "CanvasStart" : "CanvasStart/" + path);
}

TEST(CanvasStartScriptTest, BestScoreDigitsCentreByCountAndFollowANewBestWithinAFrame) {
    // Digits are 2.25 apart, centred 0.5 left of the button: two stand at -0.5 - 1.125 and -0.5 +
    // 1.125, four begin at -0.5 - 3.375 = -3.875. Bests above 9999 show as 9999.
    struct Case {
        int best;
        std::string digits;
        std::vector<float> xs;  // from the button's x
    } cases[] = {
        {0, "0", {-0.5f}},
        {9, "9", {-0.5f}},
        {10, "10", {-1.625f, 0.625f}},
        {99, "99", {-1.625f, 0.625f}},
        {100, "100", {-2.75f, -0.5f, 1.75f}},
        {1000, "1000", {-3.875f, -1.625f, 0.625f, 2.875f}},
        {9999, "9999", {-3.875f, -1.625f, 0.625f, 2.875f}},
        {10000, "9999", {-3.875f, -1.625f, 0.625f, 2.875f}},
        {31415, "9999", {-3.875f, -1.625f, 0.625f, 2.875f}},
    };
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    GameObject* button = start(w, "ButtonBestScore");
    for (const Case& c : cases) {
        // A higher online best arrives while the screen is up.
        Variables::instance->SetOnlineScore(c.best);
        w.frames(1);
        SCOPED_TRACE("best " + std::to_string(c.best));
        // Read after the frame, because the button bobs and the digits ride on it.
        const engine::Vec3 b = button->transform().position();
        const int n = static_cast<int>(c.digits.size());
        for (int k = 0; k < 4; ++k) {
            GameObject* digit = button->child(k);
            ASSERT_EQ(digit->activeSelf(), k < n) << "digit " << k;
            if (k >= n) continue;
            const engine::Vec3 p = digit->transform().position();
            EXPECT_NEAR(p.x - b.x, c.xs[static_cast<size_t>(k)], 1e-4f) << "digit " << k;
            EXPECT_NEAR(p.y - b.y, 0.25f, 1e-4f) << "digit " << k;
            EXPECT_EQ(spriteOf(digit),
                      std::string("DigitSmall") + c.digits[static_cast<size_t>(k)]);
        }
    }
}

TEST(CanvasStartScriptTest, BestScoreButtonBobsWithinAUnitTurningShortOfEachTarget) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    const auto& script = *start(w)->getComponent<CanvasStartScript>();
    const float rest = fieldsOf(script)["bestScorePosY"];
    float lo = rest, hi = rest;
    float target = fieldsOf(script)["objectifPosBestScore"];
    int turns = 0;
    for (int f = 0; f < 600; ++f) {
        w.frames(1);
        const float y = start(w, "ButtonBestScore")->transform().position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        const float now = fieldsOf(script)["objectifPosBestScore"];
        if (now != target) {
            ++turns;
            // Within 0.75 of the old target, which is a unit above or below the rest height.
            EXPECT_NEAR(y, target, 0.75f + 1e-4f);
            EXPECT_FLOAT_EQ(std::abs(now - rest), 1.f);
            // The next target mirrors the old one about the rest height: with a rest of 20, a
            // target of 21 gives way to 19.
            EXPECT_FLOAT_EQ(now, 2.f * rest - target);
            target = now;
        }
    }
    EXPECT_GE(turns, 6);
    EXPECT_LT(hi, rest + 1.f);
    EXPECT_GT(lo, rest - 1.f);
    // A turn within 0.75 of a target one unit away happens at least 0.25 from rest, so 0.2 must be
    // exceeded on both sides.
    EXPECT_GT(hi, rest + 0.2f);
    EXPECT_LT(lo, rest - 0.2f);
}

TEST(CanvasStartScriptTest, PreviewNeverShowsAlienZeroNorTheChosenOne) {
    GameWorldOptions o;
    o.saveText =
        R"({"privacyPolicyAccepted": true, "quelAlien": 5, "alienLocked": [false, false, false, false, false, false]})";
    GameWorld w(o);
    ASSERT_TRUE(w.openPlayScene());
    // A seed whose first draw is the chosen alien: the screen must draw again.
    unsigned seed = 0;
    // The loop has no limit; it ends at the first seed whose draw is 5, the alien chosen in the
    // save.
    for (;; ++seed) {
        engine::Random::seed(seed);
        if (engine::Random::Range(1, Variables::combienAliens) == 5) break;
    }
    GameObject& probe = w.scene().createObject("Probe");
    auto& script = probe.addComponent<CanvasStartScript>();
    // The search has used up draws, so the generator is seeded again right before the frame in
    // which the probe sets itself up. Another draw in between would shift the sequence, and the
    // chosen alien might not come up first.
    engine::Random::seed(seed);
    w.frames(1);  // its set-up is the first thing of the frame
    const int shown = fieldsOf(script)["quelAlienButton"];
    EXPECT_NE(shown, 5);
    EXPECT_NE(shown, 0);
    EXPECT_GE(shown, 1);
    EXPECT_LT(shown, Variables::combienAliens);

    // The real screen dresses its window in the drawn alien's pictures and tint.
    const json real = fieldsOf(*start(w)->getComponent<CanvasStartScript>());
    const int q = real["quelAlienButton"];
    EXPECT_NE(q, 5);
    const engine::Color tint = Variables::instance->GetAlienColor(q);
    const auto* body = start(w, "ButtonCharacters/Alien")->getComponent<engine::UIImage>();
    const auto* eyes = start(w, "ButtonCharacters/Eyes")->getComponent<engine::UIImage>();
    const auto* lids = start(w, "ButtonCharacters/Paupieres")->getComponent<engine::UIImage>();
    // Pictures repeat every 24 aliens, so a number 29 would use those of number 5.
    EXPECT_EQ(body->spriteName(), "Alien" + std::to_string(q % 24));
    EXPECT_EQ(eyes->spriteName(), "Eyes" + std::to_string(q % 24) + "-Centre");
    EXPECT_EQ(lids->spriteName(), "Paupieres" + std::to_string(q % 24) + "-A");
    EXPECT_EQ(body->color, tint);
    EXPECT_EQ(lids->color, tint);
    EXPECT_EQ(eyes->color, engine::Color{});
}

TEST(CanvasStartScriptTest, PreviewBlinksTwoAndAHalfSecondsInThenEveryThreeSeconds) {
    GameWorld w;
    // Steps to the scene by hand and stops as soon as GameScene is current, so the frames counted
    // below start with the scene. The limit of 60 keeps a scene that does not load from hanging
    // the test.
    for (int i = 0; i < 60 && w.engine.scenes().current()->name() != "GameScene"; ++i) w.frames(1);
    ASSERT_EQ(w.engine.scenes().current()->name(), "GameScene");
    GameObject* lids = start(w, "ButtonCharacters/Paupieres");

    // Each change of what the eyelids show, with the frame it happened on.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = "hidden";
    // 500 frames hold exactly two blinks: the first from about 150 to 160, the second from about
    // 340 to 350; a third would not begin before about 530.
    for (int f = 1; f <= 500; ++f) {
        w.frames(1);
        const std::string now = lids->activeSelf() ? spriteOf(lids) : "hidden";
        if (now != last) changes.emplace_back(f, now);
        last = now;
    }
    const int q = fieldsOf(*start(w)->getComponent<CanvasStartScript>())["quelAlienButton"];
    const std::string p = "Paupieres" + std::to_string(q % 24);
    const std::vector<std::string> blink = {p + "-A", p + "-B", p + "-C",
                                            p + "-B", p + "-A", "hidden"};
    ASSERT_EQ(changes.size(), 2 * blink.size());
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, blink[i % blink.size()]) << "change " << i;
    }
    // 0.5 s of the timer is already spent when the scene starts.
    EXPECT_NEAR(changes[0].first, 150, 1);
    // Each step holds for at least 0.02 s: two frames at 60 per second.
    for (size_t i = 1; i < blink.size(); ++i) {
        EXPECT_EQ(changes[i].first - changes[i - 1].first, 2) << "step " << i;
    }
    // Counted from the frame the lids vanished, not from the start of the blink: 3 s are 180
    // frames.
    EXPECT_NEAR(changes[blink.size()].first - changes[blink.size() - 1].first, 180, 1);
}

TEST(CanvasStartScriptTest, OptionsButtonTurnsThroughItsFourFramesTenTimesASecond) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    const GameObject* options = start(w, "ButtonOptions");
    std::vector<std::string> seen;
    for (int f = 0; f < 60; ++f) {
        w.frames(1);
        const std::string s = spriteOf(options);
        // Only repeats in a row are dropped, so a second turn through the pictures is recorded
        // too.
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    // At ten a second, 60 frames show about ten pictures, or eleven when the span begins partway
    // through one.
    ASSERT_GE(seen.size(), 8u);
    EXPECT_LE(seen.size(), 11u);
    for (size_t i = 1; i < seen.size(); ++i) {
        // The frame number is the last character of the sprite's name; after 3 comes 0.
        const int a = seen[i - 1].back() - '0', b = seen[i].back() - '0';
        EXPECT_EQ(b, (a + 1) % 4) << seen[i - 1] << " then " << seen[i];
    }
}

}  // namespace
