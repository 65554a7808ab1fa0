// The alien selection menu.

#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Scene.h"

namespace Scenes {

// Before Variables exists the height falls back to 126, so the camera gets a half height of 63.
void buildMenuScene(engine::Scene& scene) {
    const float h = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    camera(scene, h / 2.f);
}

}  // namespace Scenes
