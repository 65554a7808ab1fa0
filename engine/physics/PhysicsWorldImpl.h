#pragma once
// Physics-internal: the Box2D world of a scene and the components registered with it.
// Components keep their Box2D parts themselves; the world keeps the lists, builds what waits,
// and collects trigger contacts while Box2D steps (its world is locked then, so nothing is
// delivered before the step has returned).

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;
class SliderJoint;

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
    explicit Impl(Scene& s);
    ~Impl() override;

    Scene& scene;
    b2World world;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<SliderJoint*> joints;

    // Something waits to be built (a new component, a changed shape, a shown object, a body
    // that came or went and so changes which body a collider belongs to).
    bool pending = false;

    struct Contact {
        Collider* a;
        Collider* b;
    };
    std::vector<Contact> contacts;               // began during the last step
    std::vector<Contact>* delivering = nullptr;  // the list being handed out

    // Marks work as waiting and does it now if the scene is loaded: builders only queue.
    void requestBuild();
    void buildIfLoaded();
    // Creates waiting bodies, then fixtures, then joints.
    void build();

    void forget(Rigidbody& rb);
    void forget(Collider& c);
    void forget(SliderJoint& j);
    // Destroys the Box2D joints that hold this body; a joint connected to it loses the link.
    void releaseJointsOf(Rigidbody& rb);
    // The body of this rigid body is about to go, and its colliders' fixtures with it.
    void detachColliders(Rigidbody& rb);

    // Box2D callbacks, called inside Step or DestroyBody: they only record, never call out.
    void BeginContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace engine
