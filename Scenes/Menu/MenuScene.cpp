// The alien selection menu.

#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CanvasTransitionMenuScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"

namespace Scenes {

engine::GameObject& buildCurtainOverlay(engine::Scene& scene, const std::string& name);

void buildMenuScene(engine::Scene& scene) {
    const float h = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    camera(scene, h / 2.f);
    auto& controler = object(scene, nullptr, "MenuControler").addComponent<MenuControler>();
    // The way back to the play scene, in the top-left corner.
    const float w = Variables::instance ? Variables::instance->GetGameWidth() : 63.f;
    engine::GameObject& ui = object(scene, nullptr, "CanvasMenu");
    ui.addComponent<engine::Canvas>().sortingOrder = 100;
    button(ui, "ButtonQuit", "ButtonQuit", {-w / 2.f + 7.f, h / 2.f - 7.f, 0.f}, {},
           "MenuControler.ClickQuit", [&controler] { controler.ClickQuit(); });
    engine::GameObject& overlay = buildCurtainOverlay(scene, "CanvasTransitionMenu");
    controler.canvasTransitionMenuScript = &overlay.addComponent<CanvasTransitionMenuScript>();
}

}  // namespace Scenes
