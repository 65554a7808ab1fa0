#include "Scripts/Game/SquashScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SliderJoint.h"

namespace {
// Half the alien picture's width: a squashed picture keeps its side against the post.
constexpr float kHalfWidth = 4.f;
// It rests against a post once it is this close to the joint's limit.
constexpr float kAtLimit = 0.05f;
}  // namespace

float SquashScript::Depth(float speed) {
    if (speed < kMinSpeed) return 0.f;
    return std::min(0.25f, 0.08f + (speed - kMinSpeed) * 0.0025f);
}

float SquashScript::Spring(float t) {
    if (t < 0.f || t >= kDuration) return 0.f;
    return std::exp(-t / 0.07f) * std::cos(t * 6.2832f / 0.2f);
}

void SquashScript::onStart() {
    for (int i = 0; i < 3; ++i) pictures[i] = gameObject().child(i);
    if (joint) lastTranslation = joint->jointTranslation();
}

void SquashScript::shape(float amount) {
    // Flattened along the plank, taller across it, the side at the post kept in place.
    const float sx = 1.f - amount;
    const float sy = 1.f + amount * 0.8f;
    for (engine::GameObject* p : pictures) {
        if (!p) continue;
        p->transform().setLocalScale({sx, sy, 1.f});
        const engine::Vec3 at = p->transform().localPosition();
        p->transform().setLocalPosition({side * kHalfWidth * amount, at.y, at.z});
    }
}

void SquashScript::onUpdate() {
    if (!joint) return;
    const float dt = engine().time().deltaTime;
    const float t = joint->jointTranslation();
    const float speed = dt > 0.f ? (t - lastTranslation) / dt : 0.f;
    lastTranslation = t;
    const bool atLower = joint->useLimits() && t <= joint->lowerLimit() + kAtLimit;
    const bool atUpper = joint->useLimits() && t >= joint->upperLimit() - kAtLimit;
    const bool against = joint->enabled() && (atLower || atUpper);
    if (against && !resting) {
        // The speed it had the frame before it reached the post.
        const float d = Depth(std::fabs(lastSpeed));
        if (d > 0.f) {
            depth = d;
            side = atLower ? -1.f : 1.f;
            time = 0.f;
        }
    }
    resting = against;
    lastSpeed = speed;

    if (time >= kDuration) return;
    time += dt;
    shape(time >= kDuration ? 0.f : depth * Spring(time));
}

void SquashScript::describe(engine::Fields& f) const {
    f.add("joint", joint);
    f.add("time", time);
    f.add("depth", depth);
    f.add("side", side);
}
