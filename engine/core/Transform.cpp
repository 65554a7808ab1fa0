/*
 * Stores a pose relative to the parent and works out the world pose only when asked. Each local
 * setter raises the revision of its transform and of those below it; world() recomputes through
 * the parents when that number differs from the one its cached pose was made at. The world setters
 * convert into the parent's frame and end in the local ones, so they invalidate the cache too.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::touched() {
    ++revision_;
    for (int i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().touched();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touched();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& w = world();
    const float r = w.rotation * math::kDeg2Rad;
    const float c = math::cos(r), sn = math::sin(r);
    const float x = local.x * w.scale.x, y = local.y * w.scale.y;
    return {w.position.x + c * x - sn * y, w.position.y + sn * x + c * y,
            w.position.z + local.z * w.scale.z};
}

const Transform::World& Transform::world() const {
    // Both revisions start at 0, so worldKnown_ is what tells a pose never computed from a current
    // one.
    if (worldKnown_ && worldRevision_ == revision_) return world_;
    if (const Transform* p = parent()) {
        const Vec3 ps = p->world().scale;
        world_ = {p->transformPoint(localPosition_),
                  p->world().rotation + localRotation_,
                  {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z}};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldRevision_ = revision_;
    worldKnown_ = true;
    return world_;
}

// Undoes transformPoint in reverse: offset, rotation, then scale. With position (10, 0), rotation
// 90 and scale 2, local (1, 0) maps to (10, 2) and comes back as (1, 0).
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const float r = -rotation() * math::kDeg2Rad;
    const float c = math::cos(r), sn = math::sin(r);
    const Vec3 d = world - position();
    const float x = c * d.x - sn * d.y, y = sn * d.x + c * d.y;
    // A zero scale flattens its axis, so the local value cannot be recovered and 0 is returned for
    // it.
    auto safe = [](float v, float k) { return k == 0.f ? 0.f : v / k; };
    return {safe(x, s.x), safe(y, s.y), safe(d.z, s.z)};
}

Vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parent();
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    return world().scale;
}

}  // namespace engine
