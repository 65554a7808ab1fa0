/*
 * Ties each scene name to its builder; the engine calls a builder later, when that scene loads.
 */
#include "Scenes/Scenes.h"

#include "Services/PlatformServices.h"
#include "engine/Engine.h"

namespace Scenes {

void registerScenes(engine::Engine& engine, const services::PlatformServices& services,
                    const PlayOptions& play) {
    engine.registerScene(kFirstScene, buildFirstScene);
    // Captured by value: the builder runs after this function has returned, when a defaulted play
    // would be gone.
    engine.registerScene("GameScene", [services, play](engine::Scene& scene) {
        buildGameScene(scene, services, play);
    });
    engine.registerScene("MenuScene",
                         [services](engine::Scene& scene) { buildMenuScene(scene, services); });
    engine.registerScene("AlienRoster", buildAlienRoster);
}

}  // namespace Scenes
