/*
 * Keeps a Box2D prismatic joint in step with settings stored in world units and degrees. Changing
 * a body, an anchor or the angle drops the live joint and asks the world for a build, while limit
 * changes are applied to it in place. build() converts the settings to metres and radians, and
 * does nothing until both bodies exist. The translation is read from the joint when there is one,
 * otherwise worked out from the transforms.
 */
#include "engine/physics/SliderJoint.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/physics/Membership.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Units.h"

namespace engine {

using physics::toMetres;
using physics::toRadians;
using physics::toUnits;

namespace {

// An anchor given in an object's local units, in its body's (unscaled) frame, metres.
b2Vec2 bodyLocal(const Transform& t, Vec2 local) {
    // Box2D bodies carry no scale, so it is multiplied in here: a local x of 3 under a scale of 2
    // is 6 units, or 0.6 m.
    const Vec3 s = t.lossyScale();
    return toMetres(Vec2(local.x * s.x, local.y * s.y));
}

}  // namespace

Rigidbody* SliderJoint::ownBody() const {
    return gameObject().getComponent<Rigidbody>();
}

void SliderJoint::setConnectedBody(Rigidbody* body) {
    connected_ = body;
    rebuild();
}

void SliderJoint::setAnchor(Vec2 local) {
    anchor_ = local;
    rebuild();
}

void SliderJoint::setConnectedAnchor(Vec2 localToConnected) {
    connectedAnchor_ = localToConnected;
    rebuild();
}

void SliderJoint::setAngle(float degrees) {
    angle_ = degrees;
    rebuild();
}

void SliderJoint::setUseLimits(bool use) {
    useLimits_ = use;
    // Box2D can switch limits on a live joint, so the joint and its reference angle are kept.
    if (joint_) joint_->EnableLimit(use);
}

void SliderJoint::setLimits(float lower, float upper) {
    if (lower > upper) {
        Log::error("SliderJoint2D on \"" + gameObject().path() + "\": lower limit " +
                   std::to_string(lower) + " above upper limit " + std::to_string(upper));
        std::swap(lower, upper);
    }
    lower_ = lower;
    upper_ = upper;
    if (joint_) joint_->SetLimits(toMetres(lower), toMetres(upper));
}

float SliderJoint::jointTranslation() const {
    if (world_) world_->impl().buildIfLoaded();
    return measuredTranslation();
}

float SliderJoint::measuredTranslation() const {
    if (joint_) return toUnits(joint_->GetJointTranslation());
    // Off (or not built): the same measure, taken from the transforms.
    const Rigidbody* own = ownBody();
    if (!own || !connected_) return 0.f;
    const Transform& c = connected_->transform();
    const Vec3 a = c.transformPoint(Vec3(connectedAnchor_));
    const Vec3 b = own->transform().transformPoint(Vec3(anchor_));
    // Projects the offset between the anchors on the axis: with the connected body at 0 degrees,
    // an angle of 90 and an offset of (3, 4), the result is 4.
    const float r = toRadians(c.rotation() + angle_);
    return (b.x - a.x) * math::cos(r) + (b.y - a.y) * math::sin(r);
}

float SliderJoint::jointSpeed() const {
    if (world_) world_->impl().buildIfLoaded();
    return joint_ ? toUnits(joint_->GetJointSpeed()) : 0.f;
}

void SliderJoint::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        releaseJoint();
    } else if (world_) {
        world_->impl().requestBuild();
    }
}

// Box2D fixes the anchors, axis and reference angle when a joint is created, so changing one takes
// a new joint, with its reference angle read from the poses at build time.
void SliderJoint::rebuild() {
    releaseJoint();
    if (world_) world_->impl().requestBuild();
}

void SliderJoint::build() {
    if (joint_ || !enabled_ || !world_ || !connected_) return;
    Rigidbody* own = ownBody();
    if (!own) {
        // A build can be requested many times, so this is logged once per component.
        if (!warnedNoBody_) {
            warnedNoBody_ = true;
            Log::error("SliderJoint2D on \"" + gameObject().path() + "\" needs a Rigidbody2D");
        }
        return;
    }
    if (own == connected_ || !own->body() || !connected_->body()) return;

    b2PrismaticJointDef def;
    // The connected body is A because the axis is given in A's frame, which makes the line turn
    // with that body.
    def.bodyA = connected_->body();
    def.bodyB = own->body();
    def.localAnchorA = bodyLocal(connected_->transform(), connectedAnchor_);
    def.localAnchorB = bodyLocal(own->transform(), anchor_);
    def.localAxisA.Set(math::cos(toRadians(angle_)), math::sin(toRadians(angle_)));
    // The present angle between the bodies is the one the joint will hold: at 30 and 10 degrees it
    // is 20, so building does not twist them.
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerTranslation = toMetres(lower_);
    def.upperTranslation = toMetres(upper_);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2PrismaticJoint*>(world_->impl().world.CreateJoint(&def));
}

void SliderJoint::releaseJoint() {
    if (!joint_ || !world_) return;
    b2Joint* j = joint_;
    joint_ = nullptr;
    world_->impl().world.DestroyJoint(j);
}

void SliderJoint::connectedGone() {
    releaseJoint();
    connected_ = nullptr;
}

void SliderJoint::onAdded() {
    world_ = physics::worldFor(*this);
    if (!world_) return;
    world_->impl().joints.push_back(this);
    world_->impl().requestBuild();
}

void SliderJoint::onRemoved() {
    if (!world_) return;
    // Must come before world_ is cleared, as releaseJoint() returns early without a world.
    releaseJoint();
    world_->impl().forget(*this);
    world_ = nullptr;
}

void SliderJoint::onSceneChanged() {
    if (physics::leftWorld(*this, world_)) onRemoved();
}

void SliderJoint::describe(Fields& f) const {
    f.add("enabled", enabled_);
    f.add("connectedBody", connected_);
    f.add("anchor", anchor_);
    f.add("connectedAnchor", connectedAnchor_);
    f.add("angle", angle_);
    f.add("useLimits", useLimits_);
    f.add("lowerLimit", lower_);
    f.add("upperLimit", upper_);
    // Not jointTranslation(), which may build: describing the component leaves the world as it is.
    f.add("jointTranslation", measuredTranslation());
}

}  // namespace engine
