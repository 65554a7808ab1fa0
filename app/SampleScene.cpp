/*
 * Builds a small physics scene entirely in code, with a picture drawn at run time instead of
 * loaded. registerSampleScene hands the engine a builder under the name "EngineSample"; the
 * builder sets up the camera and gravity, then the ledge, six crates and a canvas with a title and
 * a button. Both the builder and the button's action make their crates through crate(), so a
 * dropped crate has the same parts as the first six.
 */
#include "app/SampleScene.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace app {
namespace {

// A crate picture drawn by the program: a rim and a lighter face, 2 x 2 units.
const engine::Sprite* cratePicture() {
    auto& library = engine::SpriteLibrary::shared();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 70, 200, 255));
    // An 8 pixel border of the first fill stays visible as the rim: 64 - 2 * 8 = 48. The band
    // below is centred too, from row 28 up to 36 of 64.
    SDL_Rect face{8, 8, 48, 48};
    SDL_FillRect(s, &face, SDL_MapRGBA(s->format, 255, 250, 218, 255));
    SDL_Rect band{8, 28, 48, 8};
    SDL_FillRect(s, &band, SDL_MapRGBA(s->format, 255, 150, 60, 255));
    return library.add("SampleCrate", s);
}

// Position and angle are set before the body and collider are added. The collider's size is the
// picture's own 2 x 2 units, so the two must change together.
engine::GameObject& crate(engine::Scene& scene, float x, float y, float angle) {
    engine::GameObject& o = scene.createObject("Crate");
    o.transform().setLocalPosition({x, y, 0.f});
    o.transform().setLocalRotation(angle);
    o.transform().setLocalScale({2.f, 2.f, 1.f});
    o.addComponent<engine::SpriteRenderer>().sprite = cratePicture();
    o.addComponent<engine::Rigidbody>();
    o.addComponent<engine::BoxCollider>().setSize({2.f, 2.f});
    return o;
}

}  // namespace

void registerSampleScene(engine::Engine& engine) {
    engine.registerScene("EngineSample", [](engine::Scene& scene) {
        engine::GameObject& cam = scene.createObject("Main Camera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        auto& camera = cam.addComponent<engine::Camera>();
        camera.orthographicSize = 63.f;
        scene.physics().setGravity({0.f, -360.f});

        // Unlike a crate, the ledge gets a collider but no Rigidbody: it is there for the crates
        // to land on.
        engine::GameObject& ledge = scene.createObject("Ledge");
        ledge.transform().setLocalPosition({0.f, -40.f, 0.f});
        ledge.transform().setLocalRotation(-8.f);
        ledge.transform().setLocalScale({25.f, 1.f, 1.f});
        auto& ledgeLook = ledge.addComponent<engine::SpriteRenderer>();
        ledgeLook.sprite = cratePicture();
        ledgeLook.color = {0.6f, 0.5f, 1.f, 1.f};
        ledge.addComponent<engine::BoxCollider>().setSize({2.f, 2.f});

        // Each crate starts 7 further right, 9 higher and 17 degrees further round than the last,
        // so they start apart and come down one after another: the first at (-18, 10) unturned,
        // the sixth at (17, 55) turned by 85.
        for (int i = 0; i < 6; ++i) crate(scene, -18.f + i * 7.f, 10.f + i * 9.f, i * 17.f);

        engine::GameObject& ui = scene.createObject("Canvas");
        ui.addComponent<engine::Canvas>().sortingOrder = 10;
        engine::GameObject& title = ui.addChild("Title");
        title.transform().setLocalPosition({0.f, 50.f, 0.f});
        auto& text = title.addComponent<engine::UIText>();
        text.text = "Engine sample";
        text.fontSize = 6.f;
        text.color = engine::Color::bytes(255, 250, 218);

        engine::GameObject& drop = ui.addChild("DropButton");
        drop.transform().setLocalPosition({0.f, -54.f, 0.f});
        auto& look = drop.addComponent<engine::UIImage>();
        look.size = engine::Vec2{30.f, 8.f};
        look.color = engine::Color::bytes(255, 150, 60);
        auto& label = drop.addChild("Label").addComponent<engine::UIText>();
        label.text = "Drop a crate";
        label.fontSize = 4.f;
        label.color = engine::Color::bytes(36, 22, 68);
        auto& button = drop.addComponent<engine::Button>();
        // The same size as the picture above, so that the area that takes presses matches what is
        // drawn.
        button.size = {30.f, 8.f};
        // The action runs long after this builder has returned, so it holds a copy of the scene's
        // address. The scene must live as long as the button's binding.
        engine::Scene* s = &scene;
        // A dropped crate starts on the ledge's centre line, 85 units above it (45 against -40).
        button.bind("Sample.DropCrate", [s] { crate(*s, 0.f, 45.f, 30.f); });
    });
}

}  // namespace app
