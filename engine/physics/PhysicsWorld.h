#pragma once
// The Box2D world of one scene. World units are the game's; the conversion to Box2D metres is
// private to the physics layer.

#include "engine/core/Math.h"

namespace engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(Vec2 g);
    Vec2 gravity() const;

    // Pushes moved transforms into their bodies, steps the world, writes bodies back out, and
    // collects the trigger contacts that began.
    void step(float dt);
    // Hands the collected contacts to the behaviours, after the step (the world is unlocked, so
    // a handler may change a body's type).
    void deliverContacts();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
