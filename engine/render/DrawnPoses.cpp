#include "engine/render/DrawnPoses.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace engine {

void DrawnPoses::setRemembering(bool on) {
    remembering_ = on;
    if (!on) {
        entries_.clear();
        moving_ = false;
    }
}

Pose DrawnPoses::blend(const Pose& from, const Pose& to, float alpha) {
    const float a = math::clamp01(alpha);
    return {from.position + (to.position - from.position) * a,
            from.rotation + math::wrapAngle(to.rotation - from.rotation) * a,
            from.scale + (to.scale - from.scale) * a};
}

bool DrawnPoses::jumped(const Pose& from, const Pose& to) {
    const Vec3 d = to.position - from.position;
    if (std::sqrt(d.x * d.x + d.y * d.y) > kJumpDistance) return true;
    if (std::fabs(math::wrapAngle(to.rotation - from.rotation)) > kJumpTurn) return true;
    // A mirror flip passes through nothing in between.
    return (from.scale.x < 0.f) != (to.scale.x < 0.f) || (from.scale.y < 0.f) != (to.scale.y < 0.f);
}

bool DrawnPoses::settled(const Pose& drawn, const Pose& now) {
    const Vec3 d = now.position - drawn.position;
    const Vec3 s = now.scale - drawn.scale;
    const auto small = [](float v, float limit) { return std::fabs(v) < limit; };
    return small(d.x, kSettleDistance) && small(d.y, kSettleDistance) &&
           small(d.z, kSettleDistance) &&
           small(math::wrapAngle(now.rotation - drawn.rotation), kSettleTurn) &&
           small(s.x, kSettleScale * std::fabs(drawn.scale.x)) &&
           small(s.y, kSettleScale * std::fabs(drawn.scale.y)) &&
           small(s.z, kSettleScale * std::fabs(drawn.scale.z));
}

void DrawnPoses::note(const Transform& transform) {
    const Pose now = poseOf(transform);
    auto [it, added] = entries_.try_emplace(&transform);
    Entry& e = it->second;
    if (!added && e.seen == captures_) return;  // the camera may also draw
    // Found at the capture before this one: it was drawn at both frames.
    const bool continued = !added && e.seen + 1 == captures_;
    // A body at rest still trembles by a millionth of a unit from step to step; drawn where it
    // was, it draws nothing new.
    const Pose drawn = continued && settled(e.current, now) ? e.current : now;
    e.previous = continued ? e.current : drawn;
    e.current = drawn;
    e.blends = continued && e.previous != drawn && !jumped(e.previous, drawn);
    e.seen = captures_;
    moving_ = moving_ || e.blends;
}

void DrawnPoses::visit(const GameObject& object) {
    if (!object.activeSelf()) return;
    if (object.anyComponentHas(Component::kDraws)) note(object.transform());
    for (int i = 0; i < object.childCount(); ++i) visit(*object.child(i));
}

void DrawnPoses::capture(SceneManager& scenes, const Camera* camera) {
    if (!remembering_) return;
    if (scenes.loadCount() != loads_) {
        entries_.clear();
        loads_ = scenes.loadCount();
    }
    ++captures_;
    moving_ = false;
    auto walk = [&](const Scene& scene) {
        for (int i = 0; i < scene.rootCount(); ++i) visit(*scene.root(i));
    };
    if (Scene* current = scenes.current()) walk(*current);
    walk(scenes.kept());
    if (camera) note(camera->transform());
    // Objects gone or hidden are forgotten: shown again later, they start where they are.
    std::erase_if(entries_, [&](const auto& e) { return e.second.seen != captures_; });
}

Pose DrawnPoses::at(const Transform& transform, float alpha) const {
    if (remembering_) {
        auto it = entries_.find(&transform);
        if (it != entries_.end()) {
            const Entry& e = it->second;
            if (alpha < 1.f && e.blends) return blend(e.previous, e.current, alpha);
            // Where it was drawn while it only trembles in place.
            if (e.seen == captures_) return e.current;
        }
    }
    return poseOf(transform);
}

}  // namespace engine
