#pragma once
// Which physics world a component joins. Only the current scene's world is stepped: physics on
// objects kept across loads is not supported, so those are refused (logged) and drop what they
// had when they move there.

#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Component;
}

namespace engine::physics {

// The world of the component's scene, or null (logged) for the scene kept across loads.
PhysicsWorld* worldFor(Component& c);
// True (logged) when the component's object moved out of the scene of `world`.
bool leftWorld(Component& c, const PhysicsWorld* world);

}  // namespace engine::physics
