// The far city on the crater's walls at both edges of the screen, behind the floors and above
// the sky and its stars, which it hides where it stands.

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/FarCityScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int kFarCityOrder = -70;
// The picture (assets/tools/art_world.py): 8 wide, repeating every 16 up.
constexpr float kWallWidth = 8.f;
constexpr float kRepeat = 16.f;
// How much of the wall shows inside the screen's edge; the rest stands beyond it.
constexpr float kWallShown = 3.5f;
}  // namespace

void buildFarCity(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& root = Scenes::object(scene, nullptr, "FarCity");
    auto& city = root.addComponent<FarCityScript>();
    // Tall enough for the tallest screen and a camera drop, with a repeat to scroll through.
    const int repeats = static_cast<int>(refs.height / kRepeat) + 3;
    const float tall = kRepeat * static_cast<float>(repeats);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        const float x = side * (refs.width / 2.f - kWallShown + kWallWidth / 2.f);
        auto& wall =
            Scenes::sprite(root, i == 0 ? "Gauche" : "Droite", "FarCity",
                           {x, tall / 2.f - refs.height / 2.f - kRepeat, 0.f}, kFarCityOrder);
        wall.drawMode = engine::DrawMode::Tiled;
        wall.size = engine::Vec2{kWallWidth, tall};
        wall.flipX = i == 0;  // its inner face towards the middle
        city.walls[static_cast<size_t>(i)] = &wall.gameObject();
    }
    city.repeat = kRepeat;
    city.controler = refs.controler;
}
