/*
 * Keeps one Box2D fixture in step with a collider's settings, its place and the rigidbody above
 * it. Changes to the shape mark the collider as waiting and ask the world to build, and rebuild()
 * then discards the old fixture and makes a new one. Without a rigidbody the collider owns a
 * static body of its own. checkMoved() compares the present pose with the one last built, so a
 * rebuild is requested only when the shape no longer fits its body.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Membership.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFrame.h"

namespace engine {

using physics::toMetres;
using physics::toRadians;

// The tolerance absorbs rounding: a child carried along by its body gets its relative pose
// recomputed, and tiny differences must not cause a rebuild.
bool Collider::Pose::near(const Pose& o) const {
    constexpr float kMetres = 1e-5f;  // a ten-thousandth of a unit
    constexpr float kRadians = 1e-5f;
    constexpr float kScale = 1e-5f;
    return std::fabs(x - o.x) <= kMetres && std::fabs(y - o.y) <= kMetres &&
           std::fabs(angle - o.angle) <= kRadians && std::fabs(sx - o.sx) <= kScale &&
           std::fabs(sy - o.sy) <= kScale;
}

Collider::Pose Collider::poseIn(const physics::ShapeFrame& frame) const {
    // The offset is not part of the pose, since setOffset() asks for a rebuild itself.
    const b2Vec2 origin = frame.toBody(Vec2{});
    const Vec2 s = frame.scale();
    return {origin.x, origin.y, frame.angle(), s.x, s.y};
}

// With no rigidbody the collider's own transform serves as the body, so the shape is placed
// relative to itself.
physics::ShapeFrame Collider::frameOf(const Rigidbody* rb) const {
    const Transform& body = rb ? rb->transform() : transform();
    return {body.position().xy(), body.rotation(), transform()};
}

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    changed();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider::setRestitution(float restitution) {
    restitution_ = restitution;
    if (fixture_) fixture_->SetRestitution(restitution);
}

void Collider::setDensity(float density) {
    density_ = density;
    if (fixture_) {
        fixture_->SetDensity(density * physics::kDensityToBox2D);
        // Box2D does not update a body's mass when a fixture's density changes, so it is
        // recomputed here.
        fixture_->GetBody()->ResetMassData();
    }
}

void Collider::setFilter(std::uint16_t category, std::uint16_t mask) {
    category_ = category;
    mask_ = mask;
    if (fixture_) {
        // Starts from the present filter so that its group index is kept.
        b2Filter f = fixture_->GetFilterData();
        f.categoryBits = category;
        f.maskBits = mask;
        fixture_->SetFilterData(f);
    }
}

// Outside a world the new value is only stored, and the next rebuild() picks it up.
void Collider::changed() {
    if (!world_) return;
    markWaiting();
    world_->impl().buildIfLoaded();
}

void Collider::markWaiting() {
    waiting_ = true;
    if (world_) world_->impl().pending = true;
}

Rigidbody* Collider::findRigidbody() const {
    if (!world_) return nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        auto* rb = o->getComponent<Rigidbody>();
        // The nearest rigidbody wins, starting with the collider's own object; one without a body,
        // or with a body in another world, is passed over and the search goes on upwards.
        if (rb && rb->body() && rb->body()->GetWorld() == &world_->impl().world) {
            return rb;
        }
    }
    return nullptr;
}

// The fixture's body must still exist at this point, as it is reached through the fixture.
void Collider::release() {
    if (!world_) return;
    b2World& w = world_->impl().world;
    if (fixture_) fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (ownBody_) w.DestroyBody(ownBody_);
    ownBody_ = nullptr;
    attached_ = nullptr;
}

void Collider::rebuild() {
    release();
    // Cleared even for an inactive object, which gets no fixture; onActiveChanged() marks it again
    // when it is shown.
    waiting_ = false;
    if (!world_ || !gameObject().activeInHierarchy()) return;

    Rigidbody* rb = findRigidbody();
    b2Body* body = rb ? rb->body() : nullptr;
    const physics::ShapeFrame frame = frameOf(rb);
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toMetres(frame.bodyPosition);
        def.angle = toRadians(frame.bodyRotation);
        ownBody_ = world_->impl().world.CreateBody(&def);
        body = ownBody_;
    }
    attached_ = rb;
    // Revision and pose are recorded together as the baseline for checkMoved().
    revision_ = transform().revision();
    pose_ = poseIn(frame);

    b2FixtureDef def;
    def.isSensor = trigger_;
    def.friction = friction_;
    def.restitution = restitution_;
    def.density = density_ * physics::kDensityToBox2D;
    def.filter.categoryBits = category_;
    def.filter.maskBits = mask_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = createFixture(*body, def, frame);
    // A shape that is too small yields no fixture, and the flag limits the warning to once per
    // collider.
    if (!fixture_ && !warnedDegenerate_) {
        warnedDegenerate_ = true;
        Log::warning(std::string(typeName()) + " on \"" + gameObject().path() +
                     "\" has no area and collides with nothing");
    }
}

void Collider::checkMoved() {
    if (!world_ || waiting_ || !gameObject().activeInHierarchy()) return;
    const Transform& t = transform();
    // An unchanged revision ends the check cheaply, before any search for a rigidbody.
    if (t.revision() == revision_) return;
    revision_ = t.revision();
    Rigidbody* rb = findRigidbody();
    if (rb != attached_) {
        markWaiting();
        return;
    }
    // Moving a static collider from x 1 to 3 just shifts its own body; scaling it from 1 to 2
    // alters the pose and needs a rebuild.
    if (ownBody_) ownBody_->SetTransform(toMetres(t.position().xy()), toRadians(t.rotation()));
    // Its place on the body, or its scale, changed.
    if (!pose_.near(poseIn(frameOf(rb)))) markWaiting();
}

void Collider::onAdded() {
    world_ = physics::worldFor(*this);
    if (!world_) return;
    world_->impl().colliders.push_back(this);
    markWaiting();
    world_->impl().buildIfLoaded();
}

void Collider::onActiveChanged(bool /*active*/) {
    // A hidden collider has no fixture; shown again, it is built where it is now.
    changed();
}

void Collider::onRemoved() {
    if (!world_) return;
    // Must come before world_ is cleared, because release() does nothing without a world.
    release();
    world_->impl().forget(*this);
    world_ = nullptr;
}

void Collider::onSceneChanged() {
    if (physics::leftWorld(*this, world_)) onRemoved();
}

void Collider::describe(Fields& f) const {
    f.add("isTrigger", trigger_);
    f.add("offset", offset_);
    f.add("friction", friction_);
    f.add("restitution", restitution_);
    f.add("density", density_);
    f.add("attachedRigidbody", attached_);
}

}  // namespace engine
