#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/physics/Units.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

PhysicsWorld::Impl::Impl(Scene& s) : scene(s), world(physics::toMetres(Vec2(0.f, -9.81f))) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    // Game code moves static colliders (scrolling floors and their flames) into resting bodies
    // by their transforms; Box2D does not update contacts of sleeping bodies, so such a touch
    // would go unseen. The scenes hold few bodies, so nothing sleeps.
    world.SetAllowSleeping(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave before their scene's world goes; any that did not must not keep
    // pointers into the Box2D world that dies with this.
    for (Collider* c : colliders) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (SliderJoint* j : joints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    for (Rigidbody* rb : bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

void PhysicsWorld::Impl::requestBuild() {
    pending = true;
    buildIfLoaded();
}

void PhysicsWorld::Impl::buildIfLoaded() {
    if (pending && scene.loaded() && !world.IsLocked()) build();
}

void PhysicsWorld::Impl::build() {
    if (!pending) return;
    pending = false;
    for (Rigidbody* rb : bodies) {
        if (!rb->body()) rb->createBody();
    }
    // A body that came or went changes which body a collider belongs to.
    for (Collider* c : colliders) {
        if (c->waiting() || !c->gameObject().activeInHierarchy()) continue;
        if (c->findRigidbody() != c->attachedRigidbody()) c->markWaiting();
    }
    for (Collider* c : colliders) {
        if (c->waiting()) c->rebuild();
    }
    for (SliderJoint* j : joints) j->build();
    pending = false;
}

void PhysicsWorld::Impl::forget(Rigidbody& rb) {
    std::erase(bodies, &rb);
    pending = true;
}

void PhysicsWorld::Impl::forget(Collider& c) {
    std::erase(colliders, &c);
    auto drop = [&](std::vector<Contact>& list) {
        for (Contact& k : list) {
            if (k.a == &c) k.a = nullptr;
            if (k.b == &c) k.b = nullptr;
        }
    };
    drop(contacts);
    if (delivering) drop(*delivering);
}

void PhysicsWorld::Impl::forget(SliderJoint& j) {
    std::erase(joints, &j);
}

void PhysicsWorld::Impl::releaseJointsOf(Rigidbody& rb) {
    for (SliderJoint* j : joints) {
        if (j->connectedBody() == &rb) {
            j->connectedGone();
        } else if (j->ownBody() == &rb) {
            j->releaseJoint();
        }
    }
}

void PhysicsWorld::Impl::detachColliders(Rigidbody& rb) {
    for (Collider* c : colliders) {
        if (c->attached_ == &rb) {
            c->fixture_ = nullptr;
            c->attached_ = nullptr;
            c->markWaiting();
        }
    }
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    if (a && b) contacts.push_back({a, b});
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    // Joints are released before their bodies; this only covers a body destroyed elsewhere.
    for (SliderJoint* j : joints) {
        if (static_cast<b2Joint*>(j->joint()) == joint) j->jointGone();
    }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    // A rigid body went and took the fixtures of its colliders along: they look for another
    // body (an ancestor's, or one of their own) at the next build.
    if (auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer)) {
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        c->markWaiting();
    }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(new Impl(scene)) {}

PhysicsWorld::~PhysicsWorld() {
    delete impl_;
}

Scene& PhysicsWorld::scene() const {
    return impl_->scene;
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

void PhysicsWorld::setGravity(Vec2 g) {
    impl_->world.SetGravity(physics::toMetres(g));
}

Vec2 PhysicsWorld::gravity() const {
    return physics::toUnits(impl_->world.GetGravity());
}

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    w.build();
    // Game code's moves first: teleported bodies, and colliders that moved on their own.
    for (Rigidbody* rb : w.bodies) rb->pushTransform();
    for (Collider* c : w.colliders) c->checkMoved();
    w.build();
    if (dt <= 0.f) return;

    for (Rigidbody* rb : w.bodies) rb->prepareStep(dt);
    w.world.Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody* rb : w.bodies) rb->finishStep();

    // Parents before children: a child body's world pose is written after its parent moved it.
    std::vector<std::pair<int, Rigidbody*>> order;
    order.reserve(w.bodies.size());
    for (Rigidbody* rb : w.bodies) order.push_back({depthOf(rb->gameObject()), rb});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rb] : order) rb->writeBack();
}

void PhysicsWorld::deliverContacts() {
    Impl& w = *impl_;
    if (w.contacts.empty()) return;
    std::vector<Impl::Contact> list = std::move(w.contacts);
    w.contacts.clear();
    // Handlers may hide or change what they touch; a collider that goes meanwhile is cleared
    // from this list by forget(), so no call reaches it.
    w.delivering = &list;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].a || !list[i].b) continue;
        w.scene.deliverTrigger(list[i].a->gameObject(), *list[i].b);
        if (!list[i].a || !list[i].b) continue;
        w.scene.deliverTrigger(list[i].b->gameObject(), *list[i].a);
    }
    w.delivering = nullptr;
}

}  // namespace engine
