#include "Scenes/Scenes.h"

#include "engine/Engine.h"

namespace Scenes {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kFirstScene, buildFirstScene);
    engine.registerScene("GameScene", buildGameScene);
    engine.registerScene("MenuScene", buildMenuScene);
    engine.registerScene("AlienRoster", buildAlienRoster);
}

}  // namespace Scenes
