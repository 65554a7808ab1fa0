// The game-over screen: the title's slide, the tap hint, the fades, the restart button's guard.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameWorld.h"
#include "Scripts/Game/CanvasGameOverScript.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Ends a run in the real play scene, then steps the game-over screen frame by frame against worked
// values. SetUp leaves a run under way; end() finishes it, spends one frame on the screen's set-up
// and fills in script, which is null until then. Tests read the scene's objects directly and the
// script's inner state through fields(). As end() has already used a frame, a test that calls it
// counts one frame fewer than have passed since the game over.
class CanvasGameOverScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.openPlayScene());
        gc = GameControler::instance;
        gc->StartGame();
        w.frames(1);
    }
    void end() {
        gc->GameOver();
        w.frames(1);  // the screen sets itself up before its first frame
        script = screen()->getComponent<CanvasGameOverScript>();
    }
    GameObject* screen(const std::string& path = "") {
        return w.scene().find(path.empty() ? "CanvasGameOver" : "CanvasGameOver/" + path);
    }
    // Reads the script's described fields by name as JSON; script must be set first, by end() or
    // by the test itself.
    json fields() const {
        engine::Fields f;
        script->describe(f);
        return f.json();
    }
    float alpha(const std::string& path) {
        return screen(path)->getComponent<engine::UIImage>()->color.a;
    }
    bool curtainClosing() {
        GameObject* o = w.scene().find("CanvasTransition");
        return o->getComponent<CanvasTransitionScript>()->motion().transition == "close";
    }

    GameWorld w;
    GameControler* gc = nullptr;
    CanvasGameOverScript* script = nullptr;
};

// Calls GameOver itself instead of end(), because the title's height has to be read before the
// first frame runs.
TEST_F(CanvasGameOverScriptTest, TitleHalvesGlideInFromOffScreenAndStopExactlyApart) {
    EXPECT_FALSE(screen()->activeSelf());
    gc->GameOver();
    script = screen()->getComponent<CanvasGameOverScript>();
    GameObject* game = screen("Game");
    GameObject* over = screen("Over");
    const float halfW = Variables::instance->GetGameWidth() / 2.f;
    const float gameY = game->transform().position().y;
    w.frames(1);
    // Set up, then the first frame's slide from 13 beyond each edge.
    float prevGame = -halfW - 13.f, prevOver = halfW + 13.f;
    // Share of the remaining distance covered in a frame at 60 per second: 0.15. With a half width
    // of 30 the left half starts at -43, has 40.5 to go, and stands at -36.925 after one frame.
    const float f = std::min(1.f, 9.f / 60.f);
    EXPECT_NEAR(game->transform().position().x, prevGame + (-2.5f - prevGame) * f, 1e-4f);
    for (int i = 0; i < 120; ++i) {
        const float g = game->transform().position().x, o = over->transform().position().x;
        EXPECT_GE(g, prevGame);
        EXPECT_LE(g, -2.5f);
        EXPECT_LE(o, prevOver);
        EXPECT_GE(o, 2.5f);
        EXPECT_FLOAT_EQ(g, -o);
        prevGame = g;
        prevOver = o;
        w.frames(1);
    }
    // Exact equality: the halves must land on 2.5 either side of the centre, not merely come near
    // it.
    EXPECT_EQ(game->transform().position().x, -2.5f);
    EXPECT_EQ(over->transform().position().x, 2.5f);
    EXPECT_FLOAT_EQ(game->transform().position().y, gameY);
}

TEST_F(CanvasGameOverScriptTest, RestartOnlyOnceTheHandHasStarted) {
    end();
    GameObject* area = screen("ButtonRestart")->child(0);
    engine::Button* button = area->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->binding, "CanvasGameOverScript.ClickRestart");

    // 0.666 s: 40 frames at 60 per second, the first of them spent on the set-up.
    for (int f = 0; f < 38; ++f) {
        button->onClick();
        w.frames(1);
        ASSERT_FALSE(gc->IsGameRestart()) << "frame " << f;
        ASSERT_EQ(fields()["mouvMain"], "");
    }
    EXPECT_FALSE(curtainClosing());
    // 39 frames have passed by now, end()'s included, with mouvMain still empty; two more go past
    // the 40th.
    w.frames(2);
    EXPECT_EQ(fields()["mouvMain"], "Monte");
    // Now a finger's tap anywhere on the screen, through the engine's buttons, restarts.
    const engine::Vec2 px = w.engine.mainCamera()->worldToScreen({-20.f, 30.f, 0.f});
    w.touch(engine::RawKind::TouchDown, 3, px.x, px.y);
    w.frames(1);
    w.touch(engine::RawKind::TouchUp, 3, px.x, px.y);
    w.frames(1);
    EXPECT_TRUE(gc->IsGameRestart());
    EXPECT_TRUE(curtainClosing());
}

TEST_F(CanvasGameOverScriptTest, ConfirmKeyIsTheRestartButtonWithItsWait) {
    end();
    auto confirm = [&] {
        w.engine.input().push({engine::RawKind::KeyPress, 0, {}, engine::Key::Confirm});
        w.frames(1);
    };
    // These 37 presses bring the count to 38 frames with end()'s own, so the two frames after the
    // loop reach the 40th, where the hand starts. The test above finds it still waiting at the
    // 39th.
    for (int f = 0; f < 37; ++f) {
        confirm();
        ASSERT_FALSE(gc->IsGameRestart()) << "frame " << f;
    }
    w.frames(2);
    ASSERT_EQ(fields()["mouvMain"], "Monte");
    // The steering keys are no restart.
    w.engine.input().push({engine::RawKind::KeyPress, 0, {}, engine::Key::Left});
    w.frames(1);
    EXPECT_FALSE(gc->IsGameRestart());
    confirm();
    EXPECT_TRUE(gc->IsGameRestart());
    EXPECT_TRUE(curtainClosing());
}

TEST_F(CanvasGameOverScriptTest, HandRisesThenBobsThreeUnitsFlashingTheMarkAtEachTop) {
    end();
    GameObject* hand = screen("Hand");
    const float h = Variables::instance->GetGameHeight();
    // For a height of 126 the hand waits at -76, rises to -50, then swings between -50 and -53.
    const float top = -h / 2.f + 13.f, bottom = -h / 2.f + 10.f;
    EXPECT_FLOAT_EQ(hand->transform().position().y, -h / 2.f - 13.f);  // below the screen
    EXPECT_FLOAT_EQ(alpha("TapMark"), 0.f);

    int flashes = 0;
    float lo = 1e9f, hi = -1e9f, prevAlpha = 0.f;
    for (int f = 0; f < 300; ++f) {
        w.frames(1);
        const float y = hand->transform().position().y;
        const float a = alpha("TapMark");
        // Between flashes the mark can only fade, so a rise in alpha is a new flash. It is lit at
        // 1 and loses 0.05 in the same frame, hence 0.95.
        if (a > prevAlpha) {
            ++flashes;
            EXPECT_FLOAT_EQ(a, 0.95f);  // lit, then the frame's fade
            EXPECT_GE(y, top - 0.3f);
        } else if (prevAlpha > 0.f) {
            EXPECT_NEAR(a, std::max(0.f, prevAlpha - 0.05f), 1e-5f);
        }
        prevAlpha = a;
        // The first 61 frames hold the wait and the long rise from below the screen, which would
        // spoil the lowest point measured.
        if (f > 60) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    EXPECT_GE(flashes, 3);
    EXPECT_NEAR(hi, top, 0.05f);
    EXPECT_NEAR(lo, bottom, 0.05f);
    EXPECT_LE(hi, top);
    EXPECT_GE(lo, bottom);
}

TEST_F(CanvasGameOverScriptTest, BackdropDarkensToAQuarterIn13Frames) {
    end();
    // The set-up frame already took the first step.
    EXPECT_NEAR(alpha("Backdrop"), 0.02f, 1e-5f);
    // The step is 0.02 a frame: twelve give 0.24, still under a quarter, so a thirteenth is taken
    // to 0.26, where it stays.
    w.frames(11);
    EXPECT_NEAR(alpha("Backdrop"), 0.24f, 1e-5f);
    w.frames(1);
    EXPECT_NEAR(alpha("Backdrop"), 0.26f, 1e-5f);
    w.frames(30);
    EXPECT_EQ(alpha("Backdrop"), 0.26f);
    const engine::Color c = screen("Backdrop")->getComponent<engine::UIImage>()->color;
    EXPECT_EQ(c.r + c.g + c.b, 0.f);
}

TEST_F(CanvasGameOverScriptTest, EndingDuringACameraJoltStillCoversTheScreen) {
    engine::Camera* cam = w.engine.mainCamera();
    cam->transform().setPosition({0.f, -4.f, -10.f});
    end();
    const float h = Variables::instance->GetGameHeight();
    const float w_ = Variables::instance->GetGameWidth();
    for (int f = 0; f < 30; ++f) {
        const float camY = cam->transform().position().y;
        EXPECT_FLOAT_EQ(engine::drawnPosition(*screen("Backdrop")).y, camY);
        // The restart area hangs from 2 below the top edge to 2 above the bottom one.
        engine::Button* b = screen("ButtonRestart")->child(0)->getComponent<engine::Button>();
        // The points lie 0.1 to either side of the area's edges. With a height of 126 and the
        // camera at -4, the screen's top is 59 and the area's 57, so 56.9 is inside and 57.1
        // outside.
        EXPECT_TRUE(b->contains({-w_ / 2.f + 2.1f, camY + h / 2.f - 2.1f, 0.f}));
        EXPECT_TRUE(b->contains({w_ / 2.f - 2.1f, camY - h / 2.f + 2.1f, 0.f}));
        EXPECT_FALSE(b->contains({0.f, camY + h / 2.f - 1.9f, 0.f}));
        EXPECT_FALSE(b->contains({0.f, camY - h / 2.f + 1.9f, 0.f}));
        w.frames(1);
    }
    // The hand's two heights are measured from the camera's rest height, not from where the jolt
    // had it, or the bobbing would stay too low once the camera is back.
    EXPECT_FLOAT_EQ(fields()["poseMainTop"].get<float>(), -h / 2.f + 13.f);
    EXPECT_FLOAT_EQ(fields()["poseMainBottom"].get<float>(), -h / 2.f + 10.f);
}

}  // namespace
