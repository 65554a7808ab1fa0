/*
 * Drives the menu scene for tests by turning world positions into touch events and reading back
 * what the scene shows. Objects are looked up by path in the current scene on every call, so
 * nothing is cached across a scene load. A gesture starts with down, goes on with move or drag
 * under the same finger id, and ends with up; drag and tapAt run the frames between events
 * themselves.
 */
#include "Scripts/Menu/MenuWorld.h"

#include "Scripts/General/SoundsScript.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/DotsScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/Camera.h"

MenuWorld::MenuWorld(const GameWorldOptions& options) : w(options) {}

bool MenuWorld::open() {
    return w.openMenu();
}

// Throws on a missing path instead of returning null, so callers can use the reference directly.
engine::GameObject& MenuWorld::find(const std::string& path) {
    engine::GameObject* o = w.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

CarrouselScript& MenuWorld::carrousel() {
    return *find("CanvasCarrousel/Cartes").getComponent<CarrouselScript>();
}
GestionCartesScript& MenuWorld::cartes() {
    return *find("CanvasCarrousel/Cartes").getComponent<GestionCartesScript>();
}
DotsScript& MenuWorld::dots() {
    return *find("CanvasCarrousel/Dots").getComponent<DotsScript>();
}
nlohmann::json MenuWorld::carrouselFields() {
    return fieldsOf(carrousel());
}
nlohmann::json MenuWorld::cartesFields() {
    return fieldsOf(cartes());
}
float MenuWorld::baseX() {
    return find("CanvasCarrousel/Cartes/BaseCarrousel").transform().position().x;
}

namespace {
engine::Vec2 pixels(GameWorld& w, engine::Vec2 at) {
    return w.engine.mainCamera()->worldToScreen({at.x, at.y, 0.f});
}
}  // namespace

void MenuWorld::down(int id, engine::Vec2 at) {
    const engine::Vec2 p = pixels(w, at);
    w.touch(engine::RawKind::TouchDown, id, p.x, p.y);
}
void MenuWorld::move(int id, engine::Vec2 at) {
    const engine::Vec2 p = pixels(w, at);
    w.touch(engine::RawKind::TouchMove, id, p.x, p.y);
}
void MenuWorld::up(int id, engine::Vec2 at) {
    const engine::Vec2 p = pixels(w, at);
    w.touch(engine::RawKind::TouchUp, id, p.x, p.y);
}

// Each position is computed from the start, so rounding does not build up: dx = -20 with n = 40
// moves half a unit a frame. The finger stays down, and the returned position is where to continue
// or lift. With n = 0 no frame runs.
engine::Vec2 MenuWorld::drag(int id, engine::Vec2 from, float dx, int n) {
    engine::Vec2 at = from;
    for (int i = 1; i <= n; ++i) {
        at = {from.x + dx * static_cast<float>(i) / static_cast<float>(n), from.y};
        move(id, at);
        w.frames(1);
    }
    return at;
}

void MenuWorld::tapAt(engine::Vec2 at, int id) {
    down(id, at);
    w.frames(1);
    up(id, at);
    w.frames(1);
}

// True means only that the button was found and tapped, not that its action ran.
bool MenuWorld::tap(const std::string& binding) {
    engine::Button* b = w.engine.findButton(binding);
    if (!b) return false;
    tapAt(b->centre().xy());
    return true;
}

bool MenuWorld::clickSounding() {
    if (!SoundsScript::instance) return false;
    auto* source =
        SoundsScript::instance->gameObject().child(0)->getComponent<engine::AudioSource>();
    return source && source->isPlaying();
}
