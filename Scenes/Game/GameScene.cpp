// The play scene: controller, camera and backdrop, floors, platform and alien, screens, curtain.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/Game/AutopilotScript.h"
#include "Scripts/Game/ElanScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/Game/RunRecorderScript.h"
#include "Scripts/General/GameCenterScript.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/GameVersion.h"
#include "Services/PlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

namespace Scenes {

void buildGameScene(engine::Scene& scene, const services::PlatformServices& services,
                    const PlayOptions& play) {
    // Every draw of the run, from its first object on, follows the seed the run records.
    const engine::Random::Position start = RunRecorderScript::SeedRun();
    GameSceneRefs refs;
    if (Variables::instance) {
        refs.width = Variables::instance->GetGameWidth();
        refs.height = Variables::instance->GetGameHeight();
    }
    refs.settings = SettingsScript::find(scene);
    engine::GameObject& control = object(scene, nullptr, "GameControler");
    refs.controler = &control.addComponent<GameControler>();
    // First of the controller's behaviours: it notes what the input held at the load.
    auto& recorder = control.addComponent<RunRecorderScript>();
    recorder.start = start;
    recorder.gameVersion = services::gameVersion();
    // An attract run that goes on through a game over is nobody's run.
    if (!AutopilotScript::AttractGoesOn()) recorder.sink = services.runs;

    buildCameraAndBackdrop(scene, refs);
    buildFarCity(scene, refs);
    buildLevels(scene, refs);
    buildPlatform(scene, refs);
    buildScreens(scene, refs);
    buildCurtain(scene, refs);

    GameControler& c = *refs.controler;
    // The leaderboard and achievements, on the controller's own object.
    auto& gameCenter = control.addComponent<GameCenterScript>();
    // An attract run that goes on through a reload signs in nowhere and sends nothing.
    const bool attractGoesOn = AutopilotScript::AttractGoesOn();
    gameCenter.gamesService = attractGoesOn ? nullptr : services.games;
    c.SetAttractRun(attractGoesOn);
    c.gameCenterScript = &gameCenter;
    c.plateformeScript = refs.plateformeScript;
    c.alienScript = refs.alienScript;
    c.canvasTransitionScript = refs.canvasTransitionScript;
    c.canvasStartScript = refs.canvasStartScript;
    c.canvasGameScript = refs.canvasGameScript;
    c.canvasGameOverScreen = refs.canvasGameOverScreen;
    c.canvasOptionsScreen = refs.canvasOptionsScreen;
    c.runRecorderScript = &recorder;
    recorder.levelsScript = refs.levelsScript;

    if (play.autopilot || play.attract) {
        auto& pilot = object(scene, nullptr, "Autopilot").addComponent<AutopilotScript>();
        pilot.mode =
            play.autopilot ? AutopilotScript::Mode::Always : AutopilotScript::Mode::Attract;
        pilot.levelsScript = refs.levelsScript;
        pilot.plateformeScript = refs.plateformeScript;
        if (refs.plateformeScript) {
            pilot.alien = refs.plateformeScript->gameObject().child(1);
            if (pilot.alien) pilot.alienBody = pilot.alien->getComponent<engine::Rigidbody>();
        }
    }
    auto& elan = object(scene, nullptr, "Elan").addComponent<ElanScript>();
    elan.gameControler = refs.controler;
    elan.levelsScript = refs.levelsScript;
}

}  // namespace Scenes
