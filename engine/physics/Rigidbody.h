#pragma once
// A 2D rigid body. Its colliders are those of its own object and of descendants that have no
// rigid body of their own. Dynamic bodies move under gravity and contacts, kinematic ones only
// by their velocities, static ones not at all; the type may change at any time outside a
// physics step (trigger handlers run after the step, so they may freeze a body).
//
// Moving the object's transform from game code teleports the body on the next step; the body's
// motion is written back to the transform after each step.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;

namespace engine {

class Rigidbody : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    const char* typeName() const override { return "Rigidbody2D"; }
    void describe(Fields& f) const override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // Sum of the colliders' density times area (square units); 0 before the body exists.
    float mass() const;

    // The body's world pose (the transform's until the body exists).
    Vec2 position() const;
    float rotation() const;  // degrees

    // Moves the body to a world position / rotation over the next step by giving it the
    // velocity that gets it there, so that joints and bodies touching it follow smoothly. Meant
    // for kinematic bodies; the velocity in force before is restored after that step. A static
    // body is simply placed there.
    void movePosition(Vec2 worldPosition);
    void moveRotation(float worldDegrees);

    // Engine hooks.
    void onAdded() override;
    void onActiveChanged(bool active) override;
    void onRemoved() override;
    void onSceneChanged() override;

private:
    friend struct PhysicsWorld::Impl;
    friend class PhysicsWorld;
    friend class Collider;
    friend class SliderJoint;

    // Physics-internal: the world and the other physics components drive these.
    b2Body* body() const { return body_; }
    void createBody();
    void destroyBody();
    void pushTransform();
    void prepareStep(float dt);
    void finishStep();
    void writeBack();

    void build() const;  // lets queries see bodies that are still waiting to be built

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0.f;
    float gravityScale_ = 1.f;
    bool fixedRotation_ = false;
    unsigned revision_ = 0;  // the transform's revision the body last agreed with

    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    // Pose before the step (to tell whether the step moved the body), and the velocities
    // (metres, radians) that a move replaced for that step.
    bool prepared_ = false;
    float startX_ = 0.f, startY_ = 0.f, startAngle_ = 0.f;
    bool restoreVelocity_ = false, restoreAngular_ = false;
    float savedVx_ = 0.f, savedVy_ = 0.f, savedAngular_ = 0.f;
};

const char* bodyTypeName(Rigidbody::BodyType type);

}  // namespace engine
