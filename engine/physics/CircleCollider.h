#pragma once
// A circle centred on the collider's offset; the larger of the two scale factors scales it.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    const char* typeName() const override { return "CircleCollider2D"; }
    void describe(Fields& f) const override;

    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    b2Fixture* createFixture(b2Body& body, b2FixtureDef& def,
                             const physics::ShapeFrame& frame) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
