#pragma once
// A light squash and stretch of the alien when it lands against a barrier: its pictures flatten
// against the post, stretch up and spring back within a quarter of a second. The body, its
// joint and every timing stay as they are; only the pictures (children 0 to 2) are scaled.

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class SliderJoint;
}  // namespace engine

class SquashScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "SquashScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // The squash's depth for a landing at this speed (units per second along the plank): none
    // for a gentle touch, deeper for a harder landing, never more than a quarter.
    static float Depth(float speed);
    // The squash left t seconds after the landing, as a share of its depth: a damped spring.
    static float Spring(float t);

    static constexpr float kMinSpeed = 12.f;
    static constexpr float kDuration = 0.3f;

    // Set by the scene.
    engine::SliderJoint* joint = nullptr;

private:
    void shape(float amount);

    std::array<engine::GameObject*, 3> pictures{};
    float lastTranslation = 0.f;
    float lastSpeed = 0.f;
    bool resting = false;
    float time = kDuration;
    float depth = 0.f;
    float side = 0.f;
};
