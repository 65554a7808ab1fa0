#include "Scenes/Scenes.h"

#include "Services/PlatformServices.h"
#include "engine/Engine.h"

namespace Scenes {

void registerScenes(engine::Engine& engine, const services::PlatformServices& services) {
    engine.registerScene(kFirstScene, buildFirstScene);
    engine.registerScene("GameScene",
                         [services](engine::Scene& scene) { buildGameScene(scene, services); });
    engine.registerScene("MenuScene",
                         [services](engine::Scene& scene) { buildMenuScene(scene, services); });
    engine.registerScene("AlienRoster", buildAlienRoster);
}

}  // namespace Scenes
