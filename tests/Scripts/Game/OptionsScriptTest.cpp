// The options panel: its drop above the platform, the toggles' saved and applied settings, the
// off marks, and the taps it keeps from the start screen underneath.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/OptionsScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace {

using engine::GameObject;
using nlohmann::json;

GameObject* options(GameWorld& w, const std::string& path = "") {
    return w.scene().find(path.empty() ? "CanvasOptions" : "CanvasOptions/" + path);
}

json saved(GameWorld& w) {
    return json::parse(engine::files::read(w.savePath()).value_or("null"), nullptr, false);
}

// A finger's tap at a world point on the screen, pressed and released over two frames.
void tapAt(GameWorld& w, engine::Vec3 world) {
    const engine::Vec2 px = w.engine.mainCamera()->worldToScreen(world);
    w.touch(engine::RawKind::TouchDown, 7, px.x, px.y);
    w.frames(1);
    w.touch(engine::RawKind::TouchUp, 7, px.x, px.y);
    w.frames(1);
}

TEST(OptionsScriptTest, TogglesStoreApplyAndMarkEachSettingAtOnce) {
    struct Case {
        bool music, sounds;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sounds " << c.sounds);
        GameWorldOptions o;
        o.saveText =
            json{{"privacyPolicyAccepted", true}, {"playMusic", c.music}, {"playSounds", c.sounds}}
                .dump();
        GameWorld w(o);
        ASSERT_TRUE(w.openPlayScene());
        GameControler::instance->ClickOptionsButton();
        w.frames(1);
        auto& panel = *options(w)->getComponent<OptionsScript>();
        GameObject* musicOff = options(w, "Panel/ButtonMusic/Off");
        GameObject* soundsOff = options(w, "Panel/ButtonSounds/Off");
        // From the first opening the marks tell the saved settings.
        EXPECT_EQ(musicOff->activeSelf(), !c.music);
        EXPECT_EQ(soundsOff->activeSelf(), !c.sounds);

        panel.ClickButtonMusic();
        EXPECT_EQ(Variables::instance->IsPlayMusic(), !c.music);
        EXPECT_EQ(saved(w)["playMusic"], !c.music);
        EXPECT_FLOAT_EQ(fieldsOf(*MusicScript::instance)["volume"].get<float>(),
                        c.music ? 0.f : 1.f);
        EXPECT_EQ(musicOff->activeSelf(), c.music);

        panel.ClickButtonSounds();
        EXPECT_EQ(Variables::instance->IsPlaySounds(), !c.sounds);
        EXPECT_EQ(saved(w)["playSounds"], !c.sounds);
        EXPECT_FLOAT_EQ(fieldsOf(*SoundsScript::instance)["volume"].get<float>(),
                        c.sounds ? 0.f : 1.f);
        EXPECT_EQ(soundsOff->activeSelf(), c.sounds);

        // And back.
        panel.ClickButtonMusic();
        panel.ClickButtonSounds();
        EXPECT_EQ(saved(w)["playMusic"], c.music);
        EXPECT_EQ(saved(w)["playSounds"], c.sounds);
        EXPECT_EQ(musicOff->activeSelf(), !c.music);
        EXPECT_EQ(soundsOff->activeSelf(), !c.sounds);
    }
}

TEST(OptionsScriptTest, PanelDropsFiveUnitsOntoItsPlaceAboveThePlatformAtEachOpening) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    GameControler& gc = *GameControler::instance;
    // The panel rests 28 above the platform whatever the screen.
    ASSERT_NE(gc.plateformeScript, nullptr);
    const float platformY = gc.plateformeScript->gameObject().transform().position().y;
    const float rest = platformY + 28.f;
    GameObject* panel = options(w, "Panel");
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        gc.ClickOptionsButton();
        EXPECT_TRUE(gc.IsOptionsOpened());
        EXPECT_FLOAT_EQ(panel->transform().position().y, rest + 5.f);
        float prev = rest + 5.f;
        int frames = 0;
        while (panel->transform().position().y != rest && frames < 120) {
            w.frames(1);
            ++frames;
            const float y = panel->transform().position().y;
            EXPECT_LE(y, prev);
            EXPECT_GE(y, rest);
            EXPECT_FLOAT_EQ(panel->transform().position().x, 0.f);
            prev = y;
        }
        // A third of the gap each frame at 60 per second: in place within half a second.
        EXPECT_LT(frames, 30);
        EXPECT_GT(frames, 10);
        options(w)->getComponent<OptionsScript>()->ClickButtonQuit();
        EXPECT_FALSE(gc.IsOptionsOpened());
        EXPECT_FALSE(options(w)->activeSelf());
    }
}

TEST(OptionsScriptTest, OpenPanelKeepsTapsFromTheStartScreenUnderIt) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    GameControler& gc = *GameControler::instance;
    gc.ClickOptionsButton();
    w.frames(60);
    // The characters button is still drawn under the backdrop, but a tap on it goes nowhere.
    GameObject* characters = w.scene().find("CanvasStart/ButtonCharacters");
    const engine::Vec3 c = engine::drawnPosition(*characters);
    tapAt(w, {c.x, c.y + 5.f, 0.f});
    EXPECT_TRUE(gc.IsGameCanStart());
    EXPECT_FALSE(w.scene().find("CanvasTransition")->activeSelf());

    // The quit button closes the panel; then the same tap goes through.
    GameObject* quit = options(w, "Panel/ButtonQuit");
    tapAt(w, engine::drawnPosition(*quit));
    EXPECT_FALSE(gc.IsOptionsOpened());
    tapAt(w, {c.x, c.y + 5.f, 0.f});
    EXPECT_FALSE(gc.IsGameCanStart());
    EXPECT_TRUE(w.scene().find("CanvasTransition")->activeSelf());
}

}  // namespace
