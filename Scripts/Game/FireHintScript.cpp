#include "Scripts/Game/FireHintScript.h"

#include <algorithm>

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/SettingsScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/UIText.h"

namespace {
// A floor this far below the alien (a whole floor height) can no longer burn it.
constexpr float kFlameTop = 18.f;
constexpr float kFadeRate = 4.f;  // alpha per second
}  // namespace

void FireHintScript::onStart() {
    levels = scene().findWithTag("Level");
    done = settings && settings->IsFirePassed();
    if (text) {
        text->color.a = 0.f;
        text->gameObject().setActive(false);
    }
}

bool FireHintScript::burns(const engine::GameObject& level) {
    for (int i = 0; i < 4 && i < level.childCount(); ++i) {
        const engine::GameObject* flame = level.child(i);
        if (flame && flame->activeSelf()) return true;
    }
    return false;
}

engine::GameObject* FireHintScript::nextBurningFloor() const {
    if (!alien) return nullptr;
    const float alienY = alien->transform().position().y;
    engine::GameObject* best = nullptr;
    for (engine::GameObject* level : levels) {
        if (!level || !level->activeInHierarchy() || !burns(*level)) continue;
        const float y = level->transform().position().y;
        if (y + kFlameTop < alienY) continue;
        if (!best || y < best->transform().position().y) best = level;
    }
    return best;
}

void FireHintScript::fade(float dt) {
    if (!text) return;
    const bool wanted = !done && floor && controler && controler->IsGameStarted() &&
                        !controler->IsGameOver() && text->transform().position().y <= highest;
    const float target = wanted ? 1.f : 0.f;
    // In gently; out at once when the run ends, clear of the game-over screen.
    const bool over = controler && controler->IsGameOver();
    alpha = target > alpha ? std::min(target, alpha + kFadeRate * dt)
                           : (over ? 0.f : std::max(target, alpha - kFadeRate * dt));
    text->color.a = alpha;
    const bool show = alpha > 0.f;
    if (text->gameObject().activeSelf() != show) text->gameObject().setActive(show);
}

void FireHintScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (!done && controler && controler->IsGameStarted() && !controler->IsGameOver() && alien) {
        if (!floor) floor = nextBurningFloor();
        // The floor went by the alien with the run still on: passed, once and for all.
        if (floor &&
            floor->transform().position().y + kFlameTop < alien->transform().position().y) {
            done = true;
            // A run the game plays by itself teaches the player nothing.
            if (settings && !controler->IsAttractRun()) settings->SetFirePassed();
        }
    }
    // The words ride under the floor they are about.
    if (floor && text) {
        const engine::Vec3 at = text->transform().position();
        text->transform().setPosition({at.x, floor->transform().position().y - kBelowFloor, at.z});
    }
    if (controler && controler->IsGamePaused()) {
        // The words stand above the pause's dimming: hidden while paused, back as they were after.
        if (text && text->gameObject().activeSelf()) text->gameObject().setActive(false);
        return;
    }
    fade(dt);
}

void FireHintScript::describe(engine::Fields& f) const {
    f.add("floor", floor);
    f.add("done", done);
    f.add("alpha", alpha);
    f.add("alien", alien);
    f.add("text", text);
}
