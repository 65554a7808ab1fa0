#pragma once
// Box2D is tuned for moving objects between 0.1 and 10 metres. The game's world units are
// small numbers on a large scale (a screen is 63 units wide, the alien about 6, gravity
// -360 units/s²), so the physics layer works in metres of 10 world units: the alien is 0.6 m,
// the screen 6.3 m, gravity -36 m/s². Nothing outside engine/physics sees metres. Box2D caps a
// body's travel at 2 m a step: 20 units, or 1200 units/s at 60 steps per second.
//
// Density is mass per square world unit, so that a body's mass reads the same on both sides.

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine::physics {

constexpr float kUnitsPerMetre = 10.f;
constexpr float kDensityToBox2D = kUnitsPerMetre * kUnitsPerMetre;

constexpr float toMetres(float units) {
    return units / kUnitsPerMetre;
}
constexpr float toUnits(float metres) {
    return metres * kUnitsPerMetre;
}
inline b2Vec2 toMetres(Vec2 v) {
    return {toMetres(v.x), toMetres(v.y)};
}
inline Vec2 toUnits(b2Vec2 v) {
    return {toUnits(v.x), toUnits(v.y)};
}

constexpr float toRadians(float degrees) {
    return degrees * math::kDeg2Rad;
}
constexpr float toDegrees(float radians) {
    return radians * math::kRad2Deg;
}

}  // namespace engine::physics
