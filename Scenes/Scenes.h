#pragma once
// The game's scenes, registered by name with the engine.

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace services {
struct PlatformServices;
}  // namespace services

namespace Scenes {

// The scene the application opens at launch; nothing returns to it.
inline constexpr const char* kFirstScene = "PrivacyScene";
inline const char* firstScene() {
    return kFirstScene;
}

// How the play scene plays: by itself from the start (autopilot), or on the start screen after a
// long idle until the first touch (attract).
struct PlayOptions {
    bool autopilot = false;
    bool attract = false;
};

// The services are set on the behaviours that use them; they must outlive the engine.
void registerScenes(engine::Engine& engine, const services::PlatformServices& services,
                    const PlayOptions& play = {});

void buildFirstScene(engine::Scene& scene);
void buildGameScene(engine::Scene& scene, const services::PlatformServices& services,
                    const PlayOptions& play = {});
void buildMenuScene(engine::Scene& scene, const services::PlatformServices& services);
// The 96 aliens on one contact sheet, for checking the art.
void buildAlienRoster(engine::Scene& scene);
// The objects kept across loads, created in the first scene.
void buildKeptObjects(engine::Scene& scene);

}  // namespace Scenes
