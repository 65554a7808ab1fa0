/*
 * Smooths a value towards a target over time and folds angles into one turn.
 */
#include "engine/core/Math.h"

namespace engine::math {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Past the target means the step overshot: land on it and stop.
    if ((target - current > 0.f) == (result > target)) {
        // Rising from 0 to 10, 10.2 becomes 10; falling to 0, -0.1 becomes 0.
        result = target;
        velocity = 0.f;
    }
    return result;
}

float wrapAngle(float degrees) {
    // fmod() leaves less than a full turn either way, so one correction is enough: 270 gives -90,
    // -180 gives 180.
    float a = std::fmod(degrees, 360.f);
    if (a > 180.f) a -= 360.f;
    if (a <= -180.f) a += 360.f;
    return a;
}

}  // namespace engine::math
