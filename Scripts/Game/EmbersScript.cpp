#include "Scripts/Game/EmbersScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Scripts/Game/GameControler.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Embers leave a flame near its tip (flames stand 8 above the floor, 15 tall) and rise.
constexpr float kStartY = 12.f;
constexpr float kRiseSpeed = 9.f;  // units per second
constexpr float kSpread = 4.f;     // half-width of a flame's mouth
constexpr float kMinLife = 0.9f, kMaxLife = 1.6f;
constexpr float kSwayRate = 5.f;  // radians per second
}  // namespace

void EmbersScript::onStart() {
    // Each floor its own embers, the same in every run: seeded by the floor's name, never by
    // where it lies in memory.
    std::uint32_t seed = 2166136261u;
    for (const unsigned char c : gameObject().name()) seed = (seed ^ c) * 16777619u;
    rng.seed(seed);
    state.assign(embers.size(), Ember{});
    // Staggered, so that a floor does not start with all its embers in one puff.
    std::uniform_real_distribution<float> u(0.f, kMaxLife);
    for (Ember& e : state) respawn(e, u(rng));
}

void EmbersScript::respawn(Ember& e, float startAge) {
    // Counted rather than gathered: a floor without fire asks every frame, for each ember.
    const auto isLit = [](const engine::GameObject* f) { return f && f->activeSelf(); };
    const size_t count = static_cast<size_t>(std::count_if(flames.begin(), flames.end(), isLit));
    e.alive = count > 0;
    if (!e.alive) return;
    std::uniform_real_distribution<float> u(0.f, 1.f);
    size_t pick = static_cast<size_t>(u(rng) * count) % count;
    const engine::GameObject* f = nullptr;
    for (const engine::GameObject* candidate : flames) {
        if (isLit(candidate) && pick-- == 0) {
            f = candidate;
            break;
        }
    }
    const engine::Vec3 at = f->transform().localPosition();
    e.life = kMinLife + (kMaxLife - kMinLife) * u(rng);
    e.age = std::fmod(startAge, e.life);
    e.x = at.x + (u(rng) * 2.f - 1.f) * kSpread;
    e.y = kStartY + u(rng) * 2.f;
    e.drift = (u(rng) * 2.f - 1.f) * 1.5f;
    e.sway = u(rng) * 6.2832f;
}

void EmbersScript::place(size_t i) {
    engine::SpriteRenderer* r = embers[i];
    const Ember& e = state[i];
    if (!r) return;
    engine::GameObject& o = r->gameObject();
    if (o.activeSelf() != e.alive) o.setActive(e.alive);
    if (!e.alive) return;
    const float k = e.age / e.life;
    const float x = e.x + e.drift * e.age + 0.6f * std::sin(e.sway + kSwayRate * e.age);
    o.transform().setLocalPosition({x, e.y + kRiseSpeed * e.age, 0.f});
    // Bright as it leaves the flame, dimming and shrinking as it cools.
    const float size = 1.6f - 0.9f * k;
    o.transform().setLocalScale({size, size, 1.f});
    r->color.a = std::min(1.f, 4.f * (1.f - k)) * std::min(1.f, 6.f * k);
}

void EmbersScript::onUpdate() {
    if (controler && controler->IsGamePaused()) return;
    const float dt = engine().time().deltaTime;
    for (size_t i = 0; i < state.size() && i < embers.size(); ++i) {
        Ember& e = state[i];
        e.age += dt;
        // A floor rebuilt without fire lets its embers die out; one rebuilt with fire relights.
        if (!e.alive || e.age >= e.life) respawn(e, 0.f);
        place(i);
    }
}

void EmbersScript::describe(engine::Fields& f) const {
    f.add("embers", static_cast<int>(embers.size()));
    f.add("controler", controler);
}
