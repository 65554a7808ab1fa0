/*
 * Moves a fixed set of scene sprites as short-lived particles, without creating or destroying any.
 * Play() gives each sprite a random flight and resets age; onUpdate then integrates and fades them
 * until age reaches kLife, and switches them off. An age of kLife or more means idle, which is
 * also the initial state. The index in pieces matches renderer(i), sparks first, so neither list
 * may change size during a burst.
 */
#include "Scripts/Game/BurstScript.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/GameControler.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kDegrees = 57.29578f;
}

engine::SpriteRenderer* BurstScript::renderer(size_t i) const {
    return i < sparks.size() ? sparks[i] : debris[i - sparks.size()];
}

void BurstScript::Play(engine::Vec2 from) {
    const size_t count = sparks.size() + debris.size();
    // A burst still in flight is dropped here: its sprites start again from the new point.
    pieces.assign(count, Piece{});
    age = 0.f;
    // Up and towards the middle of the plank, the way the barrier itself flies, so that the
    // pieces stay on the screen.
    const float in = from.x < 0.f ? 1.f : -1.f;
    std::uniform_real_distribution<float> u(0.f, 1.f);
    for (size_t i = 0; i < count; ++i) {
        const bool spark = i < sparks.size();
        // Sparks fan out evenly from 20 to 160 degrees; debris keeps to 40 to 110, so it leans to
        // the side chosen by the sign in front of the cosine.
        const float a = (spark ? 20.f + 140.f * u(rng) : 40.f + 70.f * u(rng)) / kDegrees;
        const float speed = spark ? 38.f + 34.f * u(rng) : 18.f + 16.f * u(rng);
        Piece& p = pieces[i];
        p.position = from;
        p.velocity = {in * std::cos(a) * speed, std::sin(a) * speed};
        p.spin = spark ? 0.f : (u(rng) * 2.f - 1.f) * 720.f;
        p.angle = u(rng) * 360.f;
        if (engine::SpriteRenderer* r = renderer(i)) r->gameObject().setActive(true);
    }
}

void BurstScript::onUpdate() {
    if (age >= kLife) return;
    if (controler && controler->IsGamePaused()) return;
    const float dt = engine().time().deltaTime;
    age += dt;
    const float k = std::min(1.f, age / kLife);
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::SpriteRenderer* r = renderer(i);
        if (!r) continue;
        // Runs for one frame only, the one that crosses kLife; later frames return at the top.
        if (age >= kLife) {
            r->gameObject().setActive(false);
            continue;
        }
        Piece& p = pieces[i];
        const bool spark = i < sparks.size();
        p.velocity.y += kGravity * dt * (spark ? 0.6f : 1.f);
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.angle += p.spin * dt;
        engine::Transform& t = r->gameObject().transform();
        t.setPosition({p.position.x, p.position.y, 0.f});
        // Sparks lie along their flight and burn out first; debris tumbles and fades late.
        t.setRotation(spark ? std::atan2(p.velocity.y, p.velocity.x) * kDegrees : p.angle);
        // Halfway through, a spark is at 0.7 and debris at 0.875. A spark reaches 0 at about 91 %
        // of kLife and would then go negative, hence the clamp below.
        const float fade = spark ? 1.f - k * k * 1.2f : 1.f - k * k * k;
        r->color.a = std::max(0.f, fade);
        if (spark) {
            const float len = 1.6f - 0.9f * k;
            t.setLocalScale({len, 1.4f, 1.f});
        }
    }
}

void BurstScript::describe(engine::Fields& f) const {
    f.add("age", age);
    f.add("sparks", static_cast<int>(sparks.size()));
    f.add("debris", static_cast<int>(debris.size()));
    f.add("controler", controler);
}
