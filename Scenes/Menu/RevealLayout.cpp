// The new alien's reveal over the menu: a dimmed screen that takes the tap ending it, the card
// large with its alien, a "New!" ribbon and sparkles. Hidden until the roller has painted a card.

#include "Scenes/Menu/MenuSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/RevealScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {
// Over the carousel, the bands and the paint; under the message panel and the way back.
constexpr int kRevealOrder = 800;
// The card at two and a half times its size in the grid.
constexpr float kCardScale = 2.5f;
constexpr engine::Vec2 kAlienSize{9.f, 9.f};
constexpr float kAlienY = 0.6f;
}  // namespace

void buildMenuReveal(engine::Scene& scene, MenuSceneRefs& refs) {
    const MenuFrame& f = refs.frame;
    engine::GameObject& root = Scenes::object(scene, nullptr, "CanvasReveal");
    root.addComponent<engine::Canvas>().sortingOrder = kRevealOrder;
    auto& reveal = root.addComponent<RevealScript>();
    reveal.settings = SettingsScript::find(scene);

    engine::GameObject& layer = Scenes::object(scene, &root, "Layer");
    reveal.layer = &layer;
    // Child 0: the dimmed screen, a button the whole screen wide.
    auto& dim = Scenes::button(layer, "Dim", "BlankSquare", {}, {f.width + 2.f, f.height + 2.f},
                               "RevealScript.ClickReveal", [&reveal] { reveal.ClickReveal(); });
    dim.gameObject().getComponent<engine::UIImage>()->color = engine::Color::bytes(14, 7, 36, 170);

    engine::GameObject& card = Scenes::object(scene, &layer, "Card", {0.f, MenuFrame::kBaseY, 0.f});
    reveal.card = &card;
    engine::GameObject& big = Scenes::object(scene, &card, "Big");
    big.transform().setLocalScale({kCardScale, kCardScale, 1.f});
    Scenes::image(big, "Fond", "CarteFond", {});
    reveal.body = &Scenes::image(big, "Corps", "", {0.f, kAlienY, 0.f}, kAlienSize);
    reveal.eyes = &Scenes::image(big, "Yeux", "", {0.f, kAlienY, 0.f}, kAlienSize);

    engine::GameObject& ribbon =
        Scenes::image(card, "Ribbon", "RibbonNewBest", {0.f, 19.f, 0.f}).gameObject();
    Scenes::text(ribbon, "Words", "New!", {0.f, 0.55f, 0.f}, 4.6f, Scenes::kNight);
    reveal.ribbon = &ribbon;
    const engine::Vec3 around[] = {
        {-17.f, 12.f, 0.f}, {17.5f, 9.f, 0.f}, {-16.f, -13.f, 0.f}, {16.5f, -15.f, 0.f}};
    for (int i = 0; i < 4; ++i) {
        reveal.sparkles.push_back(
            &Scenes::image(card, "Sparkle" + std::to_string(i), "Sparkle", around[i]).gameObject());
    }
    layer.setActive(false);
    refs.cartes->reveal = &reveal;
}
