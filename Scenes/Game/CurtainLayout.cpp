// The play scene's curtain, drawn above everything else.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {

// The curtain's pictures hold the shade under its top edge and the light, hem and fringe at its
// foot, with one unit of plain folds between them (assets/tools/make_ui_art.py); drawn sliced,
// the ends keep their height and the folds stretch to the screen's.
constexpr engine::Borders kCurtainEnds{0.f, 30.f, 0.f, 14.f};

}  // namespace

namespace Scenes {

// Both curtains: the overlay's child 0 is the left half and child 1 the right; each is one world
// unit square at scale 1, so the scale the curtain script sets is its size.
engine::GameObject& buildCurtainOverlay(engine::Scene& scene, const std::string& name) {
    engine::GameObject& overlay = object(scene, nullptr, name);
    overlay.addComponent<engine::Canvas>().sortingOrder = 1000;
    for (const char* half : {"CurtainLeft", "CurtainRight"}) {
        engine::UIImage& picture = image(overlay, half, half, {}, {1.f, 1.f});
        picture.drawMode = engine::DrawMode::Sliced;
        picture.border = kCurtainEnds;
    }
    return overlay;
}

}  // namespace Scenes

void buildCurtain(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& overlay = Scenes::buildCurtainOverlay(scene, "CanvasTransition");
    refs.canvasTransitionScript = &overlay.addComponent<CanvasTransitionScript>();
}
