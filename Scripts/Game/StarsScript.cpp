/*
 * Moves four tiles that onStart finds once, as the first two children of this object's first two
 * children. Each frame onUpdate works out one step per layer and one lower limit for both, and
 * scroll applies them tile by tile. The limit follows the camera's height, so a camera that moves
 * up also makes tiles wrap. Nothing moves before the game starts, while it is paused or once it is
 * over.
 */
#include "Scripts/Game/StarsScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
float gameHeight() {
    return Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
}
// Without Variables the width is 63, which onStart counts as no room, so the stars are hidden.
float gameWidth() {
    return Variables::instance ? Variables::instance->GetGameWidth() : 63.f;
}

engine::GameObject* tile(engine::GameObject& layers, int layer, int i) {
    engine::GameObject* l = layers.child(layer);
    return l ? l->child(i) : nullptr;
}
}  // namespace

void StarsScript::onStart() {
    // A screen no wider than the playfield has no room for the stars.
    if (gameWidth() <= 63.f) gameObject().setActive(false);
    cam = engine().mainCamera();
    for (int i = 0; i < 2; ++i) {
        starsBack[i] = tile(gameObject(), 0, i);
        starsFront[i] = tile(gameObject(), 1, i);
    }
}

void StarsScript::onUpdate() {
    const GameControler* game = GameControler::instance;
    if (!game || !game->IsGameStarted() || game->IsGameOver() || game->IsGamePaused()) return;
    const float dt = engine().time().deltaTime;
    vecMovBack = {0.f, -kSpeedBack * dt, 0.f};
    vecMovFront = {0.f, -kSpeedFront * dt, 0.f};
    const float camY = cam ? cam->transform().position().y : 0.f;
    // The tile centre's height at which its top edge meets the view's bottom. With the camera at 0
    // and both heights 126 it is -63 - 63 = -126.
    const float bottom = camY - gameHeight() / 2.f - hauteurStars / 2.f;
    for (int i = 0; i < 2; ++i) {
        scroll(starsBack[i], vecMovBack, bottom);
        scroll(starsFront[i], vecMovFront, bottom);
    }
}

void StarsScript::scroll(engine::GameObject* t, const engine::Vec3& movement, float bottom) const {
    if (!t) return;
    engine::Transform& tr = t->transform();
    tr.setPosition(tr.position() + movement);
    if (tr.position().y <= bottom) {
        // Adding two heights instead of setting a fixed place keeps the overshoot, so the pair
        // stays evenly spaced: -126.5 becomes 125.5.
        tr.setPosition(tr.position() + engine::Vec3{0.f, 2.f * hauteurStars, 0.f});
    }
}

void StarsScript::describe(engine::Fields& f) const {
    f.add("starsBack", std::vector<const engine::GameObject*>(starsBack.begin(), starsBack.end()));
    f.add("starsFront",
          std::vector<const engine::GameObject*>(starsFront.begin(), starsFront.end()));
    f.add("vecMovBack", vecMovBack);
    f.add("vecMovFront", vecMovFront);
    f.add("hauteurStars", hauteurStars);
    f.add("cam", cam);
}
