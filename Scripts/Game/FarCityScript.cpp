/*
 * Scrolls two walls by the same step per frame, only while a run is started, not paused and not
 * over.
 */
#include "Scripts/Game/FarCityScript.h"

#include "Scripts/Game/GameControler.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void FarCityScript::onUpdate() {
    if (!controler || !controler->IsGameStarted() || controler->IsGameOver() ||
        controler->IsGamePaused()) {
        return;
    }
    float step = kSpeed * engine().time().deltaTime;
    offset_ += step;
    if (offset_ >= repeat) {
        // Offset 15.98 plus a step of 0.05 passes a repeat of 16: the offset becomes 0.03 and the
        // step -15.95, which moves the walls up instead of down.
        offset_ -= repeat;
        step -= repeat;
    }
    for (engine::GameObject* wall : walls) {
        if (!wall) continue;
        engine::Transform& t = wall->transform();
        // Moving by a difference keeps the height at which the scene placed each wall.
        t.setLocalPosition(t.localPosition() - engine::Vec3{0.f, step, 0.f});
    }
}

void FarCityScript::describe(engine::Fields& f) const {
    f.add("walls", std::vector<const engine::GameObject*>(walls.begin(), walls.end()));
    f.add("repeat", repeat);
    f.add("offset", offset_);
}
