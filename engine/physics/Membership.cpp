/*
 * Picks the physics world for a component from the scene its object is in, and checks later
 * whether the two still match; neither function changes the component, so acting on the result is
 * left to the caller.
 */
#include "engine/physics/Membership.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::physics {

PhysicsWorld* worldFor(Component& c) {
    Scene& scene = c.scene();
    if (&scene == &c.engine().scenes().kept()) {
        Log::error(std::string(c.typeName()) + " on \"" + c.gameObject().path() +
                   "\", an object kept across loads: kept objects carry no physics");
        return nullptr;
    }
    return &scene.physics();
}

bool leftWorld(Component& c, const PhysicsWorld* world) {
    // A component that never joined a world has nothing to drop, so null gives false.
    if (!world || &world->scene() == &c.scene()) return false;
    Log::error(std::string(c.typeName()) + " on \"" + c.gameObject().path() +
               "\" moved to another scene: kept objects carry no physics, its body is dropped");
    return true;
}

}  // namespace engine::physics
