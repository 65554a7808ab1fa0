#pragma once
// The Box2D world of one scene. World units are the game's; the conversion to Box2D metres is
// private to the physics layer.
//
// Rigidbody, Collider and SliderJoint components join the world of their object's scene when
// they are added. Their Box2D parts are built lazily: at once when the scene is already loaded,
// otherwise on the first step or the first query, so that a scene's builder may create objects
// and components in any order and the bodies appear where the transforms say at activation.

#include "engine/core/Math.h"

namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World units per second squared; the default is (0, -9.81).
    void setGravity(Vec2 g);
    Vec2 gravity() const;

    // Pushes moved transforms into their bodies, steps the world, writes bodies back out, and
    // collects the trigger contacts that began.
    void step(float dt);
    // Hands the collected contacts to the behaviours, after the step (the world is unlocked, so
    // a handler may change a body's type).
    void deliverContacts();

    Scene& scene() const;
    int bodyCount() const;  // Box2D bodies, those of static colliders included

    // Engine-internal: the shared state of the physics components (PhysicsWorldImpl.h).
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    Impl* impl_;
};

}  // namespace engine
