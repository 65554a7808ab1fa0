// Parts of the play scene still being built; each moves to its own file as it lands.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "engine/core/Scene.h"

void buildCameraAndBackdrop(engine::Scene& scene, GameSceneRefs& refs) {
    Scenes::camera(scene, refs.height / 2.f);
}
void buildLevels(engine::Scene&, GameSceneRefs&) {}
void buildPlatform(engine::Scene&, GameSceneRefs&) {}
void buildScreens(engine::Scene&, GameSceneRefs&) {}
