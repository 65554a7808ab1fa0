// The play scene: controller, camera and backdrop, floors, platform and alien, screens, curtain.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameCenterScript.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/PlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scenes {

void buildGameScene(engine::Scene& scene, const services::PlatformServices& services) {
    GameSceneRefs refs;
    if (Variables::instance) {
        refs.width = Variables::instance->GetGameWidth();
        refs.height = Variables::instance->GetGameHeight();
    }
    refs.settings = SettingsScript::find(scene);
    engine::GameObject& control = object(scene, nullptr, "GameControler");
    refs.controler = &control.addComponent<GameControler>();

    buildCameraAndBackdrop(scene, refs);
    buildLevels(scene, refs);
    buildPlatform(scene, refs);
    buildScreens(scene, refs);
    buildCurtain(scene, refs);

    GameControler& c = *refs.controler;
    // The leaderboard and achievements, on the controller's own object.
    auto& gameCenter = control.addComponent<GameCenterScript>();
    gameCenter.gamesService = services.games;
    c.gameCenterScript = &gameCenter;
    c.plateformeScript = refs.plateformeScript;
    c.alienScript = refs.alienScript;
    c.canvasTransitionScript = refs.canvasTransitionScript;
    c.canvasStartScript = refs.canvasStartScript;
    c.canvasGameScript = refs.canvasGameScript;
    c.canvasGameOverScreen = refs.canvasGameOverScreen;
    c.canvasOptionsScreen = refs.canvasOptionsScreen;
}

}  // namespace Scenes
