#pragma once
// A rectangle of the given size (local units), centred on the collider's offset.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const char* typeName() const override { return "BoxCollider2D"; }
    void describe(Fields& f) const override;

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    b2Fixture* createFixture(b2Body& body, b2FixtureDef& def,
                             const physics::ShapeFrame& frame) const override;

private:
    Vec2 size_{1.f, 1.f};
};

}  // namespace engine
