// The play scene's curtain, drawn above everything else.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace Scenes {

// Both curtains: the overlay's child 0 is the left half and child 1 the right; each is one world
// unit square at scale 1, so the scale the curtain script sets is its size.
engine::GameObject& buildCurtainOverlay(engine::Scene& scene, const std::string& name) {
    engine::GameObject& overlay = object(scene, nullptr, name);
    overlay.addComponent<engine::Canvas>().sortingOrder = 1000;
    image(overlay, "CurtainLeft", "CurtainLeft", {}, {1.f, 1.f});
    image(overlay, "CurtainRight", "CurtainRight", {}, {1.f, 1.f});
    return overlay;
}

}  // namespace Scenes

void buildCurtain(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& overlay = Scenes::buildCurtainOverlay(scene, "CanvasTransition");
    refs.canvasTransitionScript = &overlay.addComponent<CanvasTransitionScript>();
}
