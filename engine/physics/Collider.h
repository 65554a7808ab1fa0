#pragma once
// A 2D collider: one Box2D fixture. It belongs to the rigid body of its own object or, failing
// that, of the nearest ancestor, placed at its pose relative to that body; with no rigid body
// above it, it gets a static body of its own (which follows its transform when game code moves
// it). Shapes are given in the object's local units and scaled by its lossy scale. A trigger is
// a sensor: it reports contacts that begin (Behaviour::onTriggerEnter) and pushes nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

namespace physics {
struct ShapeFrame;
}

class Rigidbody;

class Collider : public Component {
public:
    void describe(Fields& f) const override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Centre of the shape in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);
    // Mass per square world unit.
    float density() const { return density_; }
    void setDensity(float density);
    // Collision filtering: two colliders touch when each one's category is in the other's mask.
    std::uint16_t category() const { return category_; }
    std::uint16_t mask() const { return mask_; }
    void setFilter(std::uint16_t category, std::uint16_t mask);

    // The rigid body this collider belongs to, or null for one on a static body of its own.
    Rigidbody* attachedRigidbody() const { return attached_; }

    // Engine hooks.
    void onAdded() final;
    void onActiveChanged(bool active) final;
    void onRemoved() final;
    void onSceneChanged() final;

protected:
    Collider() = default;
    // Shape or material changed: the fixture is built anew.
    void changed();
    // Adds this collider's shape to the body; null when the shape is degenerate.
    virtual b2Fixture* createFixture(b2Body& body, b2FixtureDef& def,
                                     const physics::ShapeFrame& frame) const = 0;

private:
    friend struct PhysicsWorld::Impl;
    friend class PhysicsWorld;

    // Physics-internal: the world and the other physics components drive these.
    bool waiting() const { return waiting_; }
    void markWaiting();
    void rebuild();
    void release();
    // Called before a step: notices a moved, rescaled or re-parented collider.
    void checkMoved();
    Rigidbody* findRigidbody() const;

    struct Pose {
        float x = 0.f, y = 0.f, angle = 0.f, sx = 1.f, sy = 1.f;
        bool near(const Pose& o) const;
    };
    Pose poseIn(const physics::ShapeFrame& frame) const;
    physics::ShapeFrame frameOf(const Rigidbody* rb) const;

    bool trigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float restitution_ = 0.f;
    float density_ = 1.f;
    std::uint16_t category_ = 0x0001;
    std::uint16_t mask_ = 0xFFFF;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider with no rigid body above it
    Rigidbody* attached_ = nullptr;
    bool waiting_ = false;
    bool warnedDegenerate_ = false;
    unsigned revision_ = 0;
    Pose pose_;  // relative to its body when built
};

}  // namespace engine
