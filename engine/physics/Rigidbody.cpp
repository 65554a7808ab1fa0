/*
 * Keeps one Box2D body in step with an object's transform. Settings are stored in members and
 * copied to the body once it exists, so they can be set before createBody() runs from the world's
 * build. Around each step the world calls pushTransform, prepareStep, finishStep and writeBack in
 * that order. The stored transform revision tells a move by game code, which goes into the body,
 * from a pose the body itself wrote out.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Membership.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Units.h"

namespace engine {

using physics::toDegrees;
using physics::toMetres;
using physics::toRadians;
using physics::toUnits;

namespace {
b2BodyType toBox2D(Rigidbody::BodyType t) {
    switch (t) {
        case Rigidbody::BodyType::Dynamic:
            return b2_dynamicBody;
        case Rigidbody::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::BodyType::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which becomes an immovable body.
    return b2_staticBody;
}
}  // namespace

const char* bodyTypeName(Rigidbody::BodyType type) {
    switch (type) {
        case Rigidbody::BodyType::Dynamic:
            return "Dynamic";
        case Rigidbody::BodyType::Kinematic:
            return "Kinematic";
        case Rigidbody::BodyType::Static:
            return "Static";
    }
    return "Static";
}

void Rigidbody::build() const {
    // Does nothing while the scene is loading or Box2D is stepping, so callers still have to test
    // body_ afterwards.
    if (world_) world_->impl().buildIfLoaded();
}

void Rigidbody::setBodyType(BodyType type) {
    // Stored even without a body: createBody() reads it later.
    type_ = type;
    if (!body_) return;
    assert(!body_->GetWorld()->IsLocked() && "body type changed inside a physics step");
    body_->SetType(toBox2D(type));
}

Vec2 Rigidbody::velocity() const {
    build();
    if (body_) return toUnits(body_->GetLinearVelocity());
    // Matches createBody(), which gives a static body no starting velocity; velocity_ keeps its
    // value in case the type changes before the body is built.
    return type_ == BodyType::Static ? Vec2{} : velocity_;
}

void Rigidbody::setVelocity(Vec2 v) {
    // Stored before build(), so a body created by that call already starts with it.
    velocity_ = v;
    build();
    if (body_) body_->SetLinearVelocity(toMetres(v));
}

float Rigidbody::angularVelocity() const {
    build();
    if (body_) return toDegrees(body_->GetAngularVelocity());
    return type_ == BodyType::Static ? 0.f : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    build();
    if (body_) body_->SetAngularVelocity(toRadians(degreesPerSecond));
}

void Rigidbody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) body_->SetFixedRotation(fixed);
}

float Rigidbody::mass() const {
    build();
    return body_ ? body_->GetMass() : 0.f;
}

Vec2 Rigidbody::position() const {
    build();
    // The body's pose wins once it exists: a transform moved since the last step shows here only
    // after pushTransform() has run.
    return body_ ? toUnits(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody::rotation() const {
    build();
    return body_ ? toDegrees(body_->GetAngle()) : transform().rotation();
}

void Rigidbody::movePosition(Vec2 worldPosition) {
    // Only recorded; prepareStep() consumes it, and a second call before then replaces the first.
    movePosition_ = worldPosition;
}

void Rigidbody::moveRotation(float worldDegrees) {
    moveRotation_ = worldDegrees;
}

void Rigidbody::onAdded() {
    world_ = physics::worldFor(*this);
    if (!world_) return;
    // Listed before the request, because a build creates bodies only for what is in this list.
    world_->impl().bodies.push_back(this);
    world_->impl().requestBuild();
}

void Rigidbody::onActiveChanged(bool active) {
    if (!body_) return;
    if (active) {
        // It may have been moved while hidden.
        const Transform& t = transform();
        // pushTransform() skips disabled bodies and leaves their revision old, so the move is
        // still visible here. The pose is set before enabling, since Box2D then enters the
        // fixtures for collision at the body's current pose.
        if (t.revision() != revision_) {
            body_->SetTransform(toMetres(t.position().xy()), toRadians(t.rotation()));
            revision_ = t.revision();
        }
    }
    body_->SetEnabled(active);
}

void Rigidbody::onRemoved() {
    if (!world_) return;
    // Also when no body was built yet: joints must not keep pointing at this.
    world_->impl().releaseJointsOf(*this);
    // Needs world_, which is therefore cleared last; a second onRemoved() then returns at once.
    destroyBody();
    world_->impl().forget(*this);
    world_ = nullptr;
}

void Rigidbody::onSceneChanged() {
    if (physics::leftWorld(*this, world_)) onRemoved();
}

void Rigidbody::createBody() {
    if (body_ || !world_) return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = toBox2D(type_);
    def.position = toMetres(t.position().xy());
    def.angle = toRadians(t.rotation());
    if (type_ != BodyType::Static) {
        def.linearVelocity = toMetres(velocity_);
        def.angularVelocity = toRadians(angularVelocity_);
    }
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    // A hidden object gets its body too, but disabled until onActiveChanged() enables it.
    def.enabled = gameObject().activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->impl().world.CreateBody(&def);
    // Box2D leaves a dynamic body without fixtures massless, and its gravity pulls on mass:
    // such a body (a paint drop, a spark) gets a unit mass so that it falls. Fixtures with a
    // density set their own mass as they attach.
    if (type_ == BodyType::Dynamic) {
        b2MassData unit{1.f, b2Vec2_zero, 0.f};
        body_->SetMassData(&unit);
    }
    // The body was just placed from this transform, so the next pushTransform() has nothing to do.
    revision_ = t.revision();
}

void Rigidbody::destroyBody() {
    if (!body_) return;
    PhysicsWorld::Impl& w = world_->impl();
    // Joints first: Box2D would take them along, behind their components' backs.
    w.releaseJointsOf(*this);
    // The colliders' fixtures go with the body; they find another body at the next build.
    w.detachColliders(*this);
    // Kept for a body built again later.
    velocity_ = toUnits(body_->GetLinearVelocity());
    angularVelocity_ = toDegrees(body_->GetAngularVelocity());
    b2Body* b = body_;
    // Cleared first, so that callbacks fired inside DestroyBody find no body here.
    body_ = nullptr;
    w.world.DestroyBody(b);
    // Only flagged: building right now would create this body again, as it is still in the world's
    // list.
    w.pending = true;
}

void Rigidbody::pushTransform() {
    if (!body_ || !body_->IsEnabled()) return;
    const Transform& t = transform();
    if (t.revision() == revision_) return;
    revision_ = t.revision();
    body_->SetTransform(toMetres(t.position().xy()), toRadians(t.rotation()));
}

// The world returns before this call when dt is zero or negative, so the divisions below are
// sound.
void Rigidbody::prepareStep(float dt) {
    prepared_ = false;
    restoreVelocity_ = restoreAngular_ = false;
    // A move requested while the body is missing or disabled stays recorded for a later step.
    if (!body_ || !body_->IsEnabled()) return;
    prepared_ = true;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // Taken before a static body is placed below, so writeBack() sees that placement as motion and
    // copies it to the transform.
    startX_ = p.x;
    startY_ = p.y;
    startAngle_ = angle;
    if (!movePosition_ && !moveRotation_) return;

    if (body_->GetType() == b2_staticBody) {
        const b2Vec2 target = movePosition_ ? toMetres(*movePosition_) : p;
        body_->SetTransform(target, moveRotation_ ? toRadians(*moveRotation_) : angle);
    } else {
        if (movePosition_) {
            const b2Vec2 v = body_->GetLinearVelocity();
            savedVx_ = v.x;
            savedVy_ = v.y;
            restoreVelocity_ = true;
            // Distance over time: a target 0.1 m away with dt 0.02 gives 5 m/s.
            body_->SetLinearVelocity((1.f / dt) * (toMetres(*movePosition_) - p));
        }
        if (moveRotation_) {
            savedAngular_ = body_->GetAngularVelocity();
            restoreAngular_ = true;
            // The difference is not wrapped: from 350 degrees to 10 it asks for -340, not +20.
            body_->SetAngularVelocity((toRadians(*moveRotation_) - angle) / dt);
        }
    }
    movePosition_.reset();
    moveRotation_.reset();
}

void Rigidbody::finishStep() {
    if (!body_) return;
    // Without this the body would coast on at the velocity that was meant for one step.
    if (restoreVelocity_) body_->SetLinearVelocity(b2Vec2(savedVx_, savedVy_));
    if (restoreAngular_) body_->SetAngularVelocity(savedAngular_);
    restoreVelocity_ = restoreAngular_ = false;
}

void Rigidbody::writeBack() {
    if (!prepared_ || !body_) return;
    prepared_ = false;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // A body the step left where it was keeps following its transform (a kinematic child of a
    // moving parent, a static body).
    if (p.x == startX_ && p.y == startY_ && angle == startAngle_) return;
    Transform& t = transform();
    // Box2D has no depth, so the transform's own z is kept.
    t.setPosition(Vec3(toUnits(p.x), toUnits(p.y), t.position().z));
    t.setRotation(toDegrees(angle));
    // Writing the pose changed the transform; taking its revision keeps the next pushTransform()
    // from treating that as a teleport.
    revision_ = t.revision();
}

void Rigidbody::describe(Fields& f) const {
    f.add("bodyType", bodyTypeName(type_));
    // Reads the body as it is, without build(), so describing an object never creates one; mass is
    // left out until a body exists.
    if (body_) {
        f.add("velocity", toUnits(body_->GetLinearVelocity()));
        f.add("angularVelocity", toDegrees(body_->GetAngularVelocity()));
        f.add("mass", body_->GetMass());
    } else {
        f.add("velocity", velocity_);
        f.add("angularVelocity", angularVelocity_);
    }
    f.add("gravityScale", gravityScale_);
    f.add("fixedRotation", fixedRotation_);
    f.add("simulated", body_ != nullptr && body_->IsEnabled());
}

}  // namespace engine
