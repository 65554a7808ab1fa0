// The score row and the pause overlay, on the real play scene.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;

// Feeds scores and back-key presses to the play scene's CanvasGame and checks what its score row
// and pause overlay show. ScoreRow reads the row's four digit objects, shown or hidden, and
// measures a digit's lift from the row, so the numbers do not depend on where the row stands. The
// tests of changing digits call Active and ChangeScore on the script directly, while the pause
// test goes through the controller and the engine's key input.
struct ScoreRow {
    explicit ScoreRow(GameWorld& w) : row(w.scene().find("CanvasGame/Score")) {}
    GameObject* digit(int k) const { return row->child(k); }
    float lift(int k) const {
        return digit(k)->transform().position().y - row->transform().position().y;
    }
    std::string sprite(int k) const {
        return digit(k)->getComponent<engine::UIImage>()->spriteName();
    }
    int shown() const {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += digit(k)->activeSelf() ? 1 : 0;
        return n;
    }
    GameObject* row;
};

class CanvasGameScriptTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal and keeps the test body from running, so the tests can use
    // canvas without a null check.
    void SetUp() override {
        ASSERT_TRUE(w.openPlayScene());
        gc = GameControler::instance;
        canvas = gc->canvasGameScript;
        ASSERT_NE(canvas, nullptr);
    }
    GameObject* part(const std::string& path) { return w.scene().find("CanvasGame/" + path); }

    GameWorld w;
    GameControler* gc = nullptr;
    CanvasGameScript* canvas = nullptr;
};

TEST_F(CanvasGameScriptTest, RowShowsASingleZeroOnItsLineUntilTheFirstPoint) {
    ScoreRow s(w);
    EXPECT_FALSE(s.row->activeSelf());
    // No frame runs after this call, so the row has to be right as soon as it returns.
    gc->StartGame();
    EXPECT_TRUE(s.row->activeSelf());
    EXPECT_EQ(s.shown(), 1);
    EXPECT_EQ(s.sprite(0), "Digit0");
    EXPECT_FLOAT_EQ(s.lift(0), 0.f);
    EXPECT_FLOAT_EQ(s.digit(0)->transform().position().x, 0.f);
}

TEST_F(CanvasGameScriptTest, DigitsCentreByCountAndOnlyChangedOnesJump) {
    struct Step {
        int score;
        bool settle;  // let earlier jumps land first
        std::string digits;
        std::vector<float> xs;
        std::vector<bool> jumped;
    };
    // The steps share one row, so each jumped list depends on the score before it. Digits are
    // compared by place from the left: 100 to 101 changes only the last, while 99 to 100 changes
    // two and adds a third, which jumps as well. Places are 9 apart around the centre, so n digits
    // begin at -4.5 * (n - 1), which is -13.5 for four. Above 9999 the row stays at 9999 and
    // nothing jumps.
    const Step steps[] = {
        {1, true, "1", {0.f}, {true}},
        {9, true, "9", {0.f}, {true}},
        {10, true, "10", {-4.5f, 4.5f}, {true, true}},
        // Digit 0 was still dropping from the 9-to-10 jump: it is put back on the line.
        {11, false, "11", {-4.5f, 4.5f}, {false, true}},
        {99, true, "99", {-4.5f, 4.5f}, {true, true}},
        {100, true, "100", {-9.f, 0.f, 9.f}, {true, true, true}},
        {101, true, "101", {-9.f, 0.f, 9.f}, {false, false, true}},
        {999, true, "999", {-9.f, 0.f, 9.f}, {true, true, true}},
        {1000, true, "1000", {-13.5f, -4.5f, 4.5f, 13.5f}, {true, true, true, true}},
        {9999, true, "9999", {-13.5f, -4.5f, 4.5f, 13.5f}, {true, true, true, true}},
        {10000, true, "9999", {-13.5f, -4.5f, 4.5f, 13.5f}, {false, false, false, false}},
        {123456, true, "9999", {-13.5f, -4.5f, 4.5f, 13.5f}, {false, false, false, false}},
    };
    // The row alone, without a run: no floor passes to count points of its own.
    canvas->Active();
    ScoreRow s(w);
    for (const Step& step : steps) {
        // Without settling, no frame runs between 10 and 11: digit 0 is still 5 up when 11
        // arrives, so its expected lift of 0 can only come from being put back.
        if (step.settle) w.frames(60);
        canvas->ChangeScore(step.score);
        const int n = static_cast<int>(step.digits.size());
        EXPECT_EQ(s.shown(), n) << step.score;
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE("score " + std::to_string(step.score) + ", digit " + std::to_string(k));
            EXPECT_TRUE(s.digit(k)->activeSelf());
            EXPECT_EQ(s.sprite(k), std::string("Digit") + step.digits[static_cast<size_t>(k)]);
            EXPECT_FLOAT_EQ(s.digit(k)->transform().position().x, step.xs[static_cast<size_t>(k)]);
            EXPECT_FLOAT_EQ(s.lift(k), step.jumped[static_cast<size_t>(k)] ? 5.f : 0.f);
        }
    }
}

TEST_F(CanvasGameScriptTest, JumpedDigitDropsBackByAFixedShareEachFrame) {
    canvas->Active();
    ScoreRow s(w);
    canvas->ChangeScore(1);
    float expected = 5.f;
    for (int f = 0; f < 12; ++f) {
        w.frames(1);
        // From 5 the lift goes to 3.125, then 1.953, and is about 0.018 after the twelfth frame.
        expected *= 0.625f;  // 37.5 % of the remaining height per frame, whatever the frame time
        EXPECT_NEAR(s.lift(0), expected, 1e-4f) << "frame " << f;
    }
}

TEST_F(CanvasGameScriptTest, BackKeyTogglesThePauseOnlyDuringARun) {
    GameObject* backdrop = part("PauseBackdrop");
    GameObject* button = part("PauseButton");
    GameObject* hint = part("PauseHand");
    // The three parts must appear and vanish together; the backdrop's state is returned for them.
    auto pauseShown = [&] {
        const bool b = backdrop->activeSelf();
        EXPECT_EQ(button->activeSelf(), b);
        EXPECT_EQ(hint->activeSelf(), b);
        return b;
    };
    // The backdrop is stretched over any screen, centred on the camera.
    const Variables& v = *Variables::instance;
    // Ten more than the game's size leaves 5 to spare past each edge.
    EXPECT_FLOAT_EQ(backdrop->transform().localScale().x, v.GetGameWidth() + 10.f);
    EXPECT_FLOAT_EQ(backdrop->transform().localScale().y, v.GetGameHeight() + 10.f);
    EXPECT_FLOAT_EQ(engine::drawnPosition(*backdrop).y,
                    w.engine.mainCamera()->transform().position().y);

    w.back();  // start screen: the controller's, not a pause
    w.frames(1);
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(gc->IsGamePaused());

    gc->StartGame();
    w.back();
    w.frames(1);
    EXPECT_TRUE(gc->IsGamePaused());
    EXPECT_TRUE(pauseShown());
    w.back();
    w.frames(1);
    EXPECT_FALSE(gc->IsGamePaused());
    EXPECT_FALSE(pauseShown());

    gc->GameOver();
    w.back();  // after game over the key restarts instead
    w.frames(1);
    // One frame after the game over is enough here: the back key does not share the restart
    // button's wait.
    EXPECT_TRUE(gc->IsGameRestart());
    EXPECT_FALSE(gc->IsGamePaused());
    EXPECT_FALSE(pauseShown());
}

}  // namespace
