// The play scene's state machine and its curtain, on the real game.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"

namespace {

GameControler& controler() {
    return *GameControler::instance;
}

// Gives null when the current scene has no such object, so a caller can assert on it before
// reading the motion.
CanvasTransitionScript* curtain(GameWorld& w) {
    engine::GameObject* o = w.scene().find("CanvasTransition");
    return o ? o->getComponent<CanvasTransitionScript>() : nullptr;
}

// Frames until the play scene is loaded (its curtain not yet started).
void untilPlayScene(GameWorld& w) {
    // The limit of ten frames turns a load that never comes into a failed assertion instead of an
    // endless loop. That assertion leaves only this helper; the calling test still goes on.
    for (int i = 0; i < 10 && w.engine.scenes().current()->name() != "GameScene"; ++i) w.frames(1);
    ASSERT_EQ(w.engine.scenes().current()->name(), "GameScene");
}

TEST(CurtainTest, CoversFiveFramesThenOpensAndLetsTheGameStart) {
    GameWorld w;
    untilPlayScene(w);
    CanvasTransitionScript* c = curtain(w);
    ASSERT_NE(c, nullptr);
    // Each half is centred a quarter of the width from the middle when closed: at W = 63 the left
    // one stands at -15.75 and the right one at 15.75.
    const float w4 = Variables::instance->GetGameWidth() / 4.f;
    for (int f = 1; f <= 5; ++f) {
        w.frames(1);
        EXPECT_FLOAT_EQ(c->motion().posXleft, -w4) << "frame " << f;
        EXPECT_FLOAT_EQ(c->motion().imageRight->transform().localPosition().x, w4);
        EXPECT_FALSE(controler().IsGameCanStart());
    }
    // The start fires on the very frame the left half reaches -3W/4 - 1 (-48.25 at W = 63).
    int frames = 0;
    float before = 0.f;
    // Keeps the position from before each step, so that the checks after the loop can bracket the
    // crossing: still above -48.25 one frame earlier, at or below it on the frame the start is
    // allowed. Running out of the 200 frames fails the assertion that follows.
    while (!controler().IsGameCanStart() && frames < 200) {
        before = c->motion().posXleft;
        w.frames(1);
        ++frames;
        if (!controler().IsGameCanStart()) {
            EXPECT_GT(c->motion().posXleft, -48.25f);
        }
    }
    ASSERT_TRUE(controler().IsGameCanStart());
    EXPECT_GT(before, -48.25f);
    EXPECT_LE(c->motion().posXleft, -48.25f);
    EXPECT_EQ(c->motion().transition, "pause");
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.scene().physics().gravity().y, -360.f);
}

TEST(CurtainTest, WidenedScreenCurtainsCoverIt) {
    GameWorld w({.width = 1080, .height = 1440});  // 3:4, W = 94.5
    untilPlayScene(w);
    w.frames(1);
    CanvasTransitionScript* c = curtain(w);
    // Each half is 2 units larger than the half view it hides: 94.5 / 2 + 2 = 49.25 wide and 126 +
    // 2 = 128 high. Centred at -23.625, the left one reaches from -48.25 to 1, a unit past both
    // the screen edge and the middle. The same spare unit is the -1 in the opening threshold -3W/4
    // - 1.
    const engine::Vec3 s = c->motion().imageLeft->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 94.5f / 2.f + 2.f);
    EXPECT_FLOAT_EQ(s.y, 128.f);
    EXPECT_FLOAT_EQ(c->motion().posXleft, -94.5f / 4.f);
}

TEST(GameControlerTest, BackKeyDoesNothingWhileOpeningThenQuitsOnStartScreen) {
    GameWorld w;
    untilPlayScene(w);
    w.frames(1);
    // One frame into the scene the curtain still covers the view, so the key has to be ignored
    // here; the same key after openPlayScene asks to quit.
    w.back();
    w.frames(1);
    EXPECT_FALSE(w.engine.quitRequested());
    ASSERT_TRUE(w.openPlayScene());
    w.back();
    w.frames(1);
    EXPECT_TRUE(w.engine.quitRequested());
}

TEST(GameControlerTest, ApplicationPauseOnlyDuringARun) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    // Removes any earlier save, so that a file found after the pause could only have been written
    // since.
    std::filesystem::remove(w.savePath());
    w.engine.setApplicationPaused(true);
    w.frames(1);
    EXPECT_FALSE(controler().IsGamePaused());
    EXPECT_FALSE(std::filesystem::exists(w.savePath()));  // the start screen saves nothing
    w.engine.setApplicationPaused(false);
    w.frames(1);

    controler().StartGame();
    for (int i = 0; i < 3; ++i) controler().AugmenteScore();
    w.engine.setApplicationPaused(true);
    w.frames(1);
    EXPECT_TRUE(controler().IsGamePaused());
    // No game over has happened yet: the best score of 3 has to be on disk from the pause alone.
    const auto saved = nlohmann::json::parse(engine::files::read(w.savePath()).value());
    EXPECT_EQ(saved["bestScore"], 3);
    w.engine.setApplicationPaused(false);
    w.frames(2);
    EXPECT_TRUE(controler().IsGamePaused());  // stays paused until the player comes back
    controler().EndPause();
    EXPECT_FALSE(controler().IsGamePaused());
}

TEST(GameControlerTest, GameOverSavesPlaysHurtAndBackKeyRestartsWithFlagsCleared) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    controler().StartGame();
    for (int i = 0; i < 4; ++i) controler().AugmenteScore();
    controler().GameOver();
    EXPECT_TRUE(controler().IsGameOver());
    // Read without running a frame in between, so the save must be complete when GameOver returns.
    // The sound below is checked in the same way.
    const auto saved = nlohmann::json::parse(engine::files::read(w.savePath()).value());
    EXPECT_EQ(saved["bestScore"], 4);
    ASSERT_NE(SoundsScript::instance, nullptr);
    auto* source0 =
        SoundsScript::instance->gameObject().child(0)->getComponent<engine::AudioSource>();
    EXPECT_TRUE(source0->isPlaying());  // "Hurt" as a one-shot on the first source

    // Restarting loads a scene of the same name, so the name cannot show the change; the load
    // count can. Taken before the first press, it also shows that two presses cause a single load.
    const int loads = w.engine.scenes().loadCount();
    w.back();
    w.frames(1);
    EXPECT_TRUE(controler().IsGameRestart());
    EXPECT_EQ(curtain(w)->motion().transition, "close");
    EXPECT_TRUE(curtain(w)->gameObject().activeSelf());
    w.back();  // again while closing: same request
    int frames = 0;
    while (w.engine.scenes().loadCount() == loads && frames++ < 120) w.frames(1);
    w.frames(1);  // the new scene starts
    EXPECT_EQ(w.engine.scenes().loadCount(), loads + 1);
    EXPECT_EQ(w.scene().name(), "GameScene");
    ASSERT_NE(GameControler::instance, nullptr);
    // The reloaded scene's controller is the instance, and the state dump names it.
    engine::Fields fields;
    controler().describe(fields);
    EXPECT_EQ(fields.json()["instance"], "GameControler");
    // Only one frame has run in the new scene, whose curtain covers the view for five, so a start
    // is not allowed yet.
    EXPECT_FALSE(controler().IsGameCanStart());
    EXPECT_FALSE(controler().IsGameStarted());
    EXPECT_FALSE(controler().IsGameOver());
    EXPECT_FALSE(controler().IsGameRestart());
    // The score starts again from zero while the best score of 4 outlives the reload.
    EXPECT_EQ(Variables::instance->GetScore(), 0);
    EXPECT_EQ(Variables::instance->GetBestScore(), 4);
}

TEST(GameControlerTest, CharactersButtonOnlyOnceTheCurtainHasOpened) {
    GameWorld w;
    untilPlayScene(w);
    w.frames(1);
    controler().ClickButtonCharacters();  // still opening: nothing
    w.frames(30);
    EXPECT_EQ(w.engine.scenes().current()->name(), "GameScene");
    ASSERT_TRUE(w.openPlayScene());
    controler().ClickButtonCharacters();
    // The click withdraws the permission to start at once, before the scene changes, so no run can
    // begin under the closing curtain.
    EXPECT_FALSE(controler().IsGameCanStart());
    for (int i = 0; i < 120 && w.engine.scenes().current()->name() == "GameScene"; ++i) w.frames(1);
    EXPECT_EQ(w.engine.scenes().current()->name(), "MenuScene");
    // The menu's curtain opens, then its back key leads to the play scene again.
    w.frames(60);
    w.back();
    for (int i = 0; i < 120 && w.engine.scenes().current()->name() == "MenuScene"; ++i) w.frames(1);
    EXPECT_EQ(w.engine.scenes().current()->name(), "GameScene");
}

TEST(GameControlerTest, OptionsOpenOnlyWhenTheGameCanStart) {
    GameWorld w;
    untilPlayScene(w);
    w.frames(1);
    // The request made during the opening is dropped, not kept for later: only the second click,
    // after the curtain has opened, shows the options.
    controler().ClickOptionsButton();
    EXPECT_FALSE(controler().IsOptionsOpened());
    ASSERT_TRUE(w.openPlayScene());
    controler().ClickOptionsButton();
    EXPECT_TRUE(controler().IsOptionsOpened());
    controler().QuitOptions();
    EXPECT_FALSE(controler().IsOptionsOpened());
}

}  // namespace
