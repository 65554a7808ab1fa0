#pragma once
// What the parts of the play scene's builder hand each other, as an editor's references would.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class AlienScript;
class CameraScript;
class CanvasGameScript;
class CanvasStartScript;
class CanvasTransitionScript;
class GameControler;
class LevelsScript;
class OptionsScript;
class PlateformeScript;
class SettingsScript;

struct GameSceneRefs {
    float width = 63.f;  // the virtual game size
    float height = 126.f;
    GameControler* controler = nullptr;
    CameraScript* cameraScript = nullptr;
    PlateformeScript* plateformeScript = nullptr;
    LevelsScript* levelsScript = nullptr;
    AlienScript* alienScript = nullptr;
    CanvasTransitionScript* canvasTransitionScript = nullptr;
    CanvasStartScript* canvasStartScript = nullptr;
    CanvasGameScript* canvasGameScript = nullptr;
    engine::GameObject* canvasGameOverScreen = nullptr;
    OptionsScript* canvasOptionsScreen = nullptr;
    SettingsScript* settings = nullptr;  // the player's settings, kept across loads
};

// Each builds one part of the scene, in this order, reading what earlier parts set.
void buildCameraAndBackdrop(engine::Scene& scene, GameSceneRefs& refs);
void buildFarCity(engine::Scene& scene, GameSceneRefs& refs);
void buildLevels(engine::Scene& scene, GameSceneRefs& refs);
void buildPlatform(engine::Scene& scene, GameSceneRefs& refs);
void buildScreens(engine::Scene& scene, GameSceneRefs& refs);
void buildCurtain(engine::Scene& scene, GameSceneRefs& refs);

// The alien's pictures (body, eyes, eyelids as children 0 to 2, the hidden smoke as child 5) and
// its AlienScript (added if the alien has none yet), wired to the camera; sets refs.alienScript.
// Call it once the alien holds the platform's own two children (3 and 4).
void buildAlienLooks(engine::GameObject& alien, GameSceneRefs& refs);
