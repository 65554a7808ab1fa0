#pragma once
// A slider (prismatic) joint: keeps this object's rigid body on a line through the connected
// body, at a fixed angle to it. The line passes through connectedAnchor (local to the connected
// body) along `angle` degrees in the connected body's frame, so it turns with that body; the
// joint translation is the signed distance along it from connectedAnchor to anchor (local to
// this body). Limits bound the translation. Switching the joint off destroys the Box2D joint and
// lets the body go; switching it on builds a new one at the bodies' current poses.
//
// The object must carry a Rigidbody. A joint without a connected body holds nothing; a connected
// body that is destroyed leaves the joint without one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2PrismaticJoint;

namespace engine {

class Rigidbody;

class SliderJoint : public Component {
public:
    const char* typeName() const override { return "SliderJoint2D"; }
    void describe(Fields& f) const override;

    Rigidbody* connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody* body);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 localToConnected);
    float angle() const { return angle_; }
    void setAngle(float degrees);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    float lowerLimit() const { return lower_; }
    float upperLimit() const { return upper_; }
    // World units; a lower limit above the upper one is a programming error (logged, swapped).
    void setLimits(float lower, float upper);

    // World units along the axis, and units per second.
    float jointTranslation() const;
    float jointSpeed() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Engine hooks.
    void onAdded() override;
    void onRemoved() override;
    void onSceneChanged() override;

private:
    friend struct PhysicsWorld::Impl;

    // Physics-internal: the world and the other physics components drive these.
    Rigidbody* ownBody() const;
    void build();
    void releaseJoint();
    void connectedGone();
    void jointGone() { joint_ = nullptr; }
    b2PrismaticJoint* joint() const { return joint_; }

    void rebuild();
    float measuredTranslation() const;

    PhysicsWorld* world_ = nullptr;
    b2PrismaticJoint* joint_ = nullptr;
    Rigidbody* connected_ = nullptr;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    float angle_ = 0.f;
    bool useLimits_ = false;
    float lower_ = 0.f;
    float upper_ = 0.f;
    bool enabled_ = true;
    bool warnedNoBody_ = false;
};

}  // namespace engine
