// The menu scene's controller and curtain on the real game: no input while the curtain opens,
// one exit however often the back key or the quit button is used, and the play scene once the
// curtain has closed.

#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scripts/Menu/CanvasTransitionMenuScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

std::string sceneName(GameWorld& w) {
    return w.engine.scenes().current()->name();
}

bool framesUntilScene(GameWorld& w, const std::string& name) {
    for (int i = 0; i < 200 && sceneName(w) != name; ++i) w.frames(1);
    return sceneName(w) == name;
}

// Presses the back key or taps the quit button, then runs one frame.
void leave(GameWorld& w, bool byButton) {
    if (byButton) {
        engine::GameObject* quit = w.scene().find("CanvasMenu/ButtonQuit");
        ASSERT_NE(quit, nullptr);
        const engine::Button& b = *quit->getComponent<engine::Button>();
        EXPECT_EQ(b.binding, "MenuControler.ClickQuit");
        b.onClick();
    } else {
        w.back();
    }
    w.frames(1);
}

class MenuControlerTest : public ::testing::TestWithParam<bool> {};

TEST_P(MenuControlerTest, QuitWaitsForTheCurtainThenLeavesOnce) {
    const bool byButton = GetParam();
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    ASSERT_TRUE(w.enterMenu());

    MenuControler& menu = *MenuControler::instance;
    ASSERT_NE(menu.canvasTransitionMenuScript, nullptr);
    const CanvasTransitionMenuScript& curtain = *menu.canvasTransitionMenuScript;
    EXPECT_FLOAT_EQ(w.scene().physics().gravity().y, -240.f);
    EXPECT_FALSE(menu.IsMenuReady());

    // While opening neither the back key nor the button does anything.
    w.frames(2);
    leave(w, byButton);
    EXPECT_EQ(curtain.motion().transition, "open");

    for (int i = 0; i < 120 && !menu.IsMenuReady(); ++i) w.frames(1);
    ASSERT_TRUE(menu.IsMenuReady());
    EXPECT_EQ(curtain.motion().transition, "pause");
    EXPECT_FALSE(curtain.gameObject().activeSelf());

    leave(w, byButton);
    EXPECT_FALSE(menu.IsMenuReady());
    EXPECT_TRUE(curtain.gameObject().activeSelf());
    EXPECT_EQ(curtain.motion().transition, "close");
    EXPECT_FLOAT_EQ(curtain.motion().smoothTime, 0.075f);
    // A second press or tap while leaving starts nothing more.
    leave(w, false);
    leave(w, true);
    EXPECT_EQ(curtain.motion().transition, "close");

    ASSERT_TRUE(framesUntilScene(w, "GameScene"));
    EXPECT_EQ(MenuControler::instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BackKeyOrButton, MenuControlerTest, ::testing::Bool());

}  // namespace
