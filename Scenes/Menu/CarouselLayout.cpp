// The menu's backdrop, its pool of paint drops, and the card carousel: eight pages of twelve
// cards on the moving base, the selected-card marker, and the page dots.

#include <string>

#include "Scenes/Assets.h"
#include "Scenes/Menu/MenuSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/General/ObjectPooler.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/DegradeMenuScript.h"
#include "Scripts/Menu/DotsScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kBackdropOrder = 90;
constexpr int kCarouselOrder = 100;
// The paint drops fly over the cards, the roller and the bands.
constexpr int kPaintOrder = 115;

constexpr int kPaintDrops = 100;
// Cards: three columns, four rows, centred on their page (as laid out on a 63-wide screen;
// the card grid stretches the columns on wider ones).
constexpr float kColumnX[3] = {-14.5f, 0.f, 14.5f};
constexpr float kRowY[4] = {21.f, 7.f, -7.f, -21.f};
constexpr engine::Vec2 kCardSize{13.f, 13.5f};
constexpr engine::Vec2 kAlienSize{9.f, 9.f};
constexpr float kAlienY = 0.6f;  // stands on the card's floor shadow
constexpr float kDotSpacing = 4.f;

GameObject& canvas(engine::Scene& scene, const std::string& name, int order) {
    GameObject& root = Scenes::object(scene, nullptr, name);
    root.addComponent<engine::Canvas>().sortingOrder = order;
    return root;
}

engine::Prefab paintDrop() {
    engine::Prefab prefab;
    prefab.name = "Peinture";
    prefab.tag = "Peinture";
    prefab.build = [](GameObject& drop) {
        // Thrown by the unlock roller and left to fall under the menu's gravity.
        drop.addComponent<engine::Rigidbody>();
        auto& r = drop.addComponent<engine::SpriteRenderer>();
        r.sprite = Scenes::sprite("GouttePeinture");
        r.sortingOrder = kPaintOrder;
    };
    return prefab;
}

engine::Button& buildCard(GameObject& page, int q, float pageScale, GestionCartesScript& cartes) {
    const int slot = q % 12;
    const Vec3 at{kColumnX[slot % 3], kRowY[slot / 3], 0.f};
    GameObject& card = Scenes::object(page.scene(), &page, "Carte" + std::to_string(q), at);
    Scenes::image(card, "Fond", "CarteFond", {});
    const std::string shape = std::to_string(q % 24);
    Scenes::image(card, "Corps", "Alien" + shape, {0.f, kAlienY, 0.f}, kAlienSize);
    Scenes::image(card, "Yeux", "Eyes" + shape + "-Centre", {0.f, kAlienY, 0.f}, kAlienSize);
    auto& b = card.addComponent<engine::Button>();
    b.size = {kCardSize.x * pageScale, kCardSize.y};
    b.bind("GestionCartesScript.ClickCarteAlien(" + std::to_string(q) + ")",
           [&cartes, q] { cartes.ClickCarteAlien(q); });
    return b;
}

}  // namespace

void buildMenuBackdrop(engine::Scene& scene, MenuSceneRefs& refs) {
    const MenuFrame& f = refs.frame;
    GameObject& root = canvas(scene, "CanvasFond", kBackdropOrder);
    // Drawn smaller than it is shown: a soft night needs few pixels.
    Scenes::image(root, "Nuit", "MenuBackdrop", {}, {f.width + 2.f, f.height + 2.f});
    // Children 0 and 1: the top and the bottom band, placed by their script.
    GameObject& bands = Scenes::object(scene, &root, "Degrade");
    Scenes::image(bands, "Haute", "DegradeMenuHaut", {}, {63.f, 31.f});
    Scenes::image(bands, "Basse", "DegradeMenuBas", {}, {63.f, 31.f});
    refs.degrade = &bands.addComponent<DegradeMenuScript>();
}

void buildMenuPool(engine::Scene& scene, MenuSceneRefs&) {
    auto& pool = Scenes::object(scene, nullptr, "ObjectPooler").addComponent<ObjectPooler>();
    pool.itemsToPool.push_back({paintDrop(), kPaintDrops, true});
}

void buildMenuCarousel(engine::Scene& scene, MenuSceneRefs& refs) {
    const MenuFrame& f = refs.frame;
    GameObject& root = canvas(scene, "CanvasCarrousel", kCarouselOrder);

    // The card grid and the carousel share an object; its child 0 is the moving base.
    GameObject& grid = Scenes::object(scene, &root, "Cartes");
    refs.cartes = &grid.addComponent<GestionCartesScript>();
    refs.cartes->settings = SettingsScript::find(scene);
    refs.carrousel = &grid.addComponent<CarrouselScript>();
    refs.carrousel->gestionCartesScript = refs.cartes;
    GameObject& base = Scenes::object(scene, &grid, "BaseCarrousel", {0.f, MenuFrame::kBaseY, 0.f});
    const float espace = Variables::instance ? Variables::instance->GetEspaceEntrePages() : 46.f;
    for (int p = 0; p < GestionCartesScript::kPages; ++p) {
        GameObject& page = Scenes::object(scene, &base, "Page" + std::to_string(p),
                                          {espace * static_cast<float>(p), 0.f, 0.f});
        Scenes::image(page, "Fond", "PageFond", {});
        for (int slot = 0; slot < 12; ++slot)
            refs.cards.push_back(&buildCard(page, p * 12 + slot, f.pageScale, *refs.cartes));
    }
    Scenes::image(base, "CarteSelection", "CarteSelection", {});

    // One dot per page under the carousel, child i for page i.
    GameObject& dots = Scenes::object(scene, &root, "Dots", {0.f, f.dotsY(), 0.f});
    for (int i = 0; i < DotsScript::kDots; ++i) {
        const float x = (static_cast<float>(i) - 3.5f) * kDotSpacing;
        Scenes::image(dots, "Dot" + std::to_string(i), "PageDot", {x, 0.f, 0.f});
    }
    refs.dots = &dots.addComponent<DotsScript>();
    refs.carrousel->dotsScript = refs.dots;
}
