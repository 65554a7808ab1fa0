// The alien selection menu.

#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CanvasTransitionMenuScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scenes {

engine::GameObject& buildCurtainOverlay(engine::Scene& scene, const std::string& name);

void buildMenuScene(engine::Scene& scene) {
    const float h = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    camera(scene, h / 2.f);
    auto& controler = object(scene, nullptr, "MenuControler").addComponent<MenuControler>();
    engine::GameObject& overlay = buildCurtainOverlay(scene, "CanvasTransitionMenu");
    controler.canvasTransitionMenuScript = &overlay.addComponent<CanvasTransitionMenuScript>();
}

}  // namespace Scenes
