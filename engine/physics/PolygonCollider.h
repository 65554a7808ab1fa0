#pragma once
// A convex polygon of 3 to 8 points in local units, shifted by the collider's offset. A concave
// outline is replaced by its convex hull; an outline without area gets no shape (logged).

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    static constexpr int kMaxPoints = 8;

    const char* typeName() const override { return "PolygonCollider2D"; }
    void describe(Fields& f) const override;

    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    b2Fixture* createFixture(b2Body& body, b2FixtureDef& def,
                             const physics::ShapeFrame& frame) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
