/*
 * Turns a size in local units into a Box2D polygon placed and turned within the body's frame, and
 * has the collider rebuilt when the size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    changed();
}

b2Fixture* BoxCollider::createFixture(b2Body& body, b2FixtureDef& def,
                                      const physics::ShapeFrame& frame) const {
    const Vec2 s = frame.scale();
    // SetAsBox takes half extents: a width of 2 at scale 3 is 6 units, converted to metres and
    // halved. A negative size counts as its absolute value.
    const float hx = physics::toMetres(std::fabs(size_.x) * s.x) / 2.f;
    const float hy = physics::toMetres(std::fabs(size_.y) * s.y) / 2.f;
    if (hx < physics::kMinExtent || hy < physics::kMinExtent) return nullptr;
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, frame.toBody(offset()), frame.angle());
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BoxCollider::describe(Fields& f) const {
    Collider::describe(f);
    f.add("size", size_);
}

}  // namespace engine
