#pragma once
// Maps a collider's local geometry into the frame of the body that carries it. The body's frame
// is its object's world pose without scale; the collider's own transform (the body's object or
// one of its descendants) adds its scale, rotation and position.

#include <box2d/b2_math.h>

#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Transform.h"
#include "engine/physics/Units.h"

namespace engine::physics {

struct ShapeFrame {
    Vec2 bodyPosition;   // world units
    float bodyRotation;  // degrees
    const Transform& collider;

    // A point of the collider's local frame (before its scale) in body-local metres.
    b2Vec2 toBody(Vec2 local) const {
        const Vec3 w = collider.transformPoint(Vec3(local.x, local.y, 0.f));
        const float r = toRadians(-bodyRotation);
        const float c = math::cos(r), s = math::sin(r);
        const float dx = w.x - bodyPosition.x, dy = w.y - bodyPosition.y;
        return toMetres(Vec2(c * dx - s * dy, s * dx + c * dy));
    }
    // The collider's rotation relative to the body, radians.
    float angle() const { return toRadians(collider.rotation() - bodyRotation); }
    // Mirroring does not change a shape's extent.
    Vec2 scale() const {
        const Vec3 s = collider.lossyScale();
        return {std::fabs(s.x), std::fabs(s.y)};
    }
};

}  // namespace engine::physics
