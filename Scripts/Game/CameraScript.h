#pragma once
// Sizes the main camera to the game height and drops it on impacts: 2 units when a barrier is
// blown away, 4 when the alien touches fire. The camera then closes a fifth of its offset each
// frame and snaps to rest once it is within a hundredth of a unit.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class SettingsScript;

class CameraScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CameraScript"; }
    void describe(engine::Fields& f) const override;
    void onCreate() override;
    void onUpdate() override;

    // Barrier ejection: down by 2 at once.
    void Shake();
    // Fire contact: down by 4 at once.
    void ToucheFeu();

    // Set by the scene: players who prefer less motion get no drops.
    SettingsScript* settings = nullptr;

private:
    void drop(float depth);

    float speed = 0.2f;
    engine::Vec3 vecMov{0.f, 0.f, 0.f};
    // The frame of the latest drop: that frame shows the full drop, the easing starts after it.
    long dropFrame_ = -1;
};
