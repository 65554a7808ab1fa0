#include "engine/physics/PolygonCollider.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/physics/ShapeLimits.h"

namespace engine {
namespace {

// Box2D welds points closer than this and, when fewer than three remain or they are all on a
// line, silently puts a 2 x 2 metre box in the polygon's place; such outlines get no shape.
bool hasArea(const b2Vec2* p, int n) {
    int distinct = 0;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (int j = 0; j < i && unique; ++j) {
            unique = b2DistanceSquared(p[i], p[j]) > physics::kMinExtent * physics::kMinExtent;
        }
        distinct += unique ? 1 : 0;
    }
    if (distinct < 3) return false;
    // Largest triangle against the first point: zero for collinear points.
    float area = 0.f;
    for (int i = 1; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            area = std::fmax(area, std::fabs(b2Cross(p[i] - p[0], p[j] - p[0])) / 2.f);
        }
    }
    return area > physics::kMinExtent * physics::kMinExtent;
}

}  // namespace

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<size_t>(kMaxPoints)) {
        Log::error(std::string("PolygonCollider2D needs 3 to 8 points, got ") +
                   std::to_string(points.size()));
    }
    points_ = std::move(points);
    changed();
}

b2Fixture* PolygonCollider::createFixture(b2Body& body, b2FixtureDef& def,
                                          const physics::ShapeFrame& frame) const {
    const int n = static_cast<int>(points_.size());
    if (n < 3 || n > kMaxPoints) return nullptr;
    b2Vec2 p[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) p[i] = frame.toBody(offset() + points_[static_cast<size_t>(i)]);
    if (!hasArea(p, n)) return nullptr;
    b2PolygonShape shape;
    shape.Set(p, n);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void PolygonCollider::describe(Fields& f) const {
    Collider::describe(f);
    std::vector<Vec3> list;
    list.reserve(points_.size());
    for (Vec2 p : points_) list.push_back(Vec3(p));
    f.add("points", list);
}

}  // namespace engine
