/*
 * Turns a radius in local units into a Box2D circle in the body's frame, and has the collider
 * rebuilt when the radius changes.
 */
#include "engine/physics/CircleCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    changed();
}

b2Fixture* CircleCollider::createFixture(b2Body& body, b2FixtureDef& def,
                                         const physics::ShapeFrame& frame) const {
    const Vec2 s = frame.scale();
    // A radius of 0.5 at scale (2, 3) gives 1.5 units before conversion, so the shape stays round
    // under uneven scaling.
    const float r = physics::toMetres(std::fabs(radius_) * std::max(s.x, s.y));
    if (r < physics::kMinExtent) return nullptr;
    b2CircleShape shape;
    shape.m_p = frame.toBody(offset());
    shape.m_radius = r;
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void CircleCollider::describe(Fields& f) const {
    Collider::describe(f);
    f.add("radius", radius_);
}

}  // namespace engine
