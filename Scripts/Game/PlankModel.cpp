/*
 * Predicts the motion of the alien on the turning plank, one fixed step per call, in a State the
 * caller owns. A step splits the velocity into a part along the plank, which gravity drives, and a
 * part across it, which the plank's turning dictates.
 */
#include "Scripts/Game/PlankModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"

namespace {
constexpr float kRadians = 3.14159265f / 180.f;

engine::Vec2 along(float tilt) {
    return {engine::math::cos(tilt * kRadians), engine::math::sin(tilt * kRadians)};
}
engine::Vec2 across(engine::Vec2 along) {
    return {-along.y, along.x};
}
float dot(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

PlankModel::State PlankModel::At(float tilt, engine::Vec2 pos, engine::Vec2 vel) {
    return {tilt, pos, vel, along(tilt)};
}

float PlankModel::translation(const State& s) const {
    return dot(s.pos - pivot, s.dir);
}

float PlankModel::slideSpeed(const State& s) const {
    return dot(s.vel, s.dir);
}

engine::Vec2 PlankModel::sensor(const State& s) const {
    return s.pos - across(s.dir) * sensorDrop;
}

void PlankModel::step(State& s, float target) const {
    // With an ease of 0.12, a tilt of 0 and a target of 10 give 1.2 degrees after one step.
    const float next = s.tilt + (target - s.tilt) * ease;
    const float turn = (next - s.tilt) * kRadians / dt;
    const engine::Vec2 u = s.dir, n = across(s.dir);
    s.vel.y -= gravity * dt;
    const float t = dot(s.pos - pivot, u);
    float vu = dot(s.vel, u);
    // Only motion into a barrier is cancelled, so the alien can still slide away from it.
    if ((t >= upper && vu > 0.f) || (t <= lower && vu < 0.f)) vu = 0.f;
    // Across the plank the alien moves as the plank's point under it does.
    s.vel = u * vu + n * (turn * t);
    s.pos = s.pos + s.vel * dt;
    s.tilt = next;
    s.dir = along(next);
    // Back onto the line the joint holds it to.
    const engine::Vec2 u1 = s.dir, n1 = across(s.dir);
    // Moving in a straight line drifts off the plank's arc, so the position is rebuilt from its
    // clamped distance along the new direction.
    const float t1 = std::clamp(dot(s.pos - pivot, u1), lower, upper);
    s.pos = pivot + u1 * t1 + n1 * slideHeight;
}
