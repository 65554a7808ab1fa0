// The camera and the backdrop behind the playfield (sky, two star layers, the gradient bands at
// the top and bottom edges), and the looks of the alien riding the plank.
//
// Draw orders: the backdrop stays below everything of the playfield (floors from 10, the plank
// and alien from 14), the bands sit above all of it and below the screens' canvases (from 100).

#include <string>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/AlienScript.h"
#include "Scripts/Game/CameraScript.h"
#include "Scripts/Game/DeathFlashScript.h"
#include "Scripts/Game/DegradeScript.h"
#include "Scripts/Game/StarsScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {

constexpr int kSkyOrder = -100;
constexpr int kStarsBackOrder = -90;
constexpr int kStarsFrontOrder = -80;
constexpr int kBandOrder = 40;
// The alien's pictures: body, eyes on it, eyelids over the eyes, smoke above all three.
constexpr int kAlienOrder = 20;
constexpr int kSmokeImages = 8;
constexpr int kDeathBurstOrder = 26;
constexpr int kDeathFlashCanvasOrder = 122;
// Star tiles are 95 x 126: a layer's second tile starts one height above the first. Each is
// covered by its layer's star picture repeated (assets/tools/art_world.py: a quarter of a tile
// for the back stars, half of one for the front).
constexpr float kStarTile = 126.f;
constexpr float kStarTileWidth = 95.f;
// The backdrop's pictures are stored smaller than they are shown (smooth gradients need few
// pixels): the sky and the bands at a quarter of their size, the stars at half.
constexpr float kGradientScale = 4.f;
constexpr float kStarsScale = 2.f;

void scaled(engine::SpriteRenderer& r, float s) {
    r.gameObject().transform().setLocalScale({s, s, 1.f});
}

void starLayer(engine::GameObject& stars, const std::string& name, const std::string& picture,
               int order) {
    engine::GameObject& layer = Scenes::object(stars.scene(), &stars, name);
    for (int i = 0; i < 2; ++i) {
        engine::SpriteRenderer& tile =
            Scenes::sprite(layer, name + std::to_string(i), picture,
                           {0.f, kStarTile * static_cast<float>(i), 0.f}, order);
        scaled(tile, kStarsScale);
        tile.drawMode = engine::DrawMode::Tiled;
        tile.size = engine::Vec2{kStarTileWidth / kStarsScale, kStarTile / kStarsScale};
        // Star by star: the tiles move every frame, and only the stars' own places change.
        tile.inParts = true;
    }
}

// The fire contact's flash: a white burst over the alien and a light flash of the screen, under
// the run's score and over the game-over screen that opens on the same frame.
DeathFlashScript& deathFlash(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& root = Scenes::object(scene, nullptr, "DeathFlash");
    auto& flash = root.addComponent<DeathFlashScript>();
    flash.settings = refs.settings;
    flash.burst = &Scenes::sprite(root, "Burst", "Burst", {}, kDeathBurstOrder);
    flash.burst->gameObject().setActive(false);
    engine::GameObject& canvas = Scenes::object(scene, &root, "Screen");
    canvas.addComponent<engine::Canvas>().sortingOrder = kDeathFlashCanvasOrder;
    flash.screen = &Scenes::image(canvas, "Flash", "BlankSquare", {}, {1.f, 1.f});
    flash.screen->color = engine::Color::bytes(255, 244, 214);
    flash.screen->gameObject().transform().setLocalScale(
        {refs.width + 10.f, refs.height + 10.f, 1.f});
    flash.screen->gameObject().setActive(false);
    return flash;
}

}  // namespace

void buildCameraAndBackdrop(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& camera = Scenes::camera(scene, refs.height / 2.f);
    refs.cameraScript = &camera.addComponent<CameraScript>();
    refs.cameraScript->settings = refs.settings;

    // Tall and wide enough for the tallest and widest screens, and for a camera drop.
    engine::GameObject& backdrop = Scenes::object(scene, nullptr, "Backdrop");
    // The sky with far nebulae, a planet and the crater's far rim painted in: depth on every
    // screen, also where the star field stays hidden.
    scaled(Scenes::sprite(backdrop, "Sky", "DeepSky", {}, kSkyOrder), kGradientScale);

    // Children 0 and 1: the back and the front layer, two tiles each.
    engine::GameObject& stars = Scenes::object(scene, nullptr, "Stars");
    starLayer(stars, "StarsBack", "StarsBack", kStarsBackOrder);
    starLayer(stars, "StarsFront", "StarsFront", kStarsFrontOrder);
    stars.addComponent<StarsScript>();

    // Children 0 and 1: the top and the bottom band, placed by the script. They ride with the
    // camera, so that a camera drop does not slide them off the edges.
    engine::GameObject& bands = Scenes::object(scene, &camera, "Degrade", {0.f, 0.f, 10.f});
    scaled(Scenes::sprite(bands, "DegradeHaut", "GradientTop", {}, kBandOrder), kGradientScale);
    scaled(Scenes::sprite(bands, "DegradeBas", "GradientBottom", {}, kBandOrder), kGradientScale);
    bands.addComponent<DegradeScript>();
}

void buildAlienLooks(engine::GameObject& alien, GameSceneRefs& refs) {
    // The children the alien already holds (the platform's) follow the three pictures, and the
    // smoke comes after the first two of them.
    std::vector<engine::GameObject*> others;
    for (int i = 0; i < alien.childCount(); ++i) others.push_back(alien.child(i));

    Scenes::sprite(alien, "Body", "Alien0", {}, kAlienOrder);
    Scenes::sprite(alien, "Eyes", "Eyes0-Centre", {}, kAlienOrder + 1);
    Scenes::sprite(alien, "Paupieres", "Paupieres0-A", {}, kAlienOrder + 2);
    auto behind = [&alien](engine::GameObject* o) {
        o->setParent(nullptr);
        o->setParent(&alien);
    };
    for (size_t i = 0; i < others.size() && i < 2; ++i) behind(others[i]);
    engine::SpriteRenderer& smoke = Scenes::sprite(
        alien, "Smoke", "Fumee0", {0.f, AlienScript::kSmokeHeight, 0.f}, kAlienOrder + 4);
    smoke.gameObject().setActive(false);
    for (size_t i = 2; i < others.size(); ++i) behind(others[i]);

    AlienScript* script = alien.getComponent<AlienScript>();
    if (!script) script = &alien.addComponent<AlienScript>();
    script->spritesSmoke.clear();
    for (int i = 0; i < kSmokeImages; ++i) {
        script->spritesSmoke.push_back(Scenes::sprite("Fumee" + std::to_string(i)));
    }
    script->cameraScript = refs.cameraScript;
    script->deathFlash = &deathFlash(alien.scene(), refs);
    refs.alienScript = script;
}
