// Rigid bodies and colliders in a real Box2D world, seen only in world units: falling, landing,
// teleports by game code, type changes, hiding, lazy creation, and kept objects.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using BodyType = engine::Rigidbody::BodyType;

constexpr float kGravity = -360.f;

// Where semi-implicit Euler (Box2D's integrator) puts a body falling from rest after n steps.
float fallen(float y0, int n, float g = kGravity) {
    const float dt = 1.f / 60.f;
    return y0 + g * dt * dt * static_cast<float>(n * (n + 1)) / 2.f;
}

GameObject& box(Scene& s, const char* name, engine::Vec3 at, engine::Vec2 size, bool body = true) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    if (body) o.addComponent<Rigidbody>();
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// A floor whose top is at y = -19: a 30 x 4 box scaled by (2, 0.5), without a rigid body.
GameObject& floor(Scene& s) {
    GameObject& g = box(s, "Floor", {0.f, -20.f}, {30.f, 4.f}, false);
    g.transform().setLocalScale({2.f, 0.5f, 1.f});
    return g;
}

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, DynamicBodyFallsUnderGravityInWorldUnits) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        box(s, "Box", {5.f, 40.f, 2.f}, {6.f, 6.f});
        GameObject& floaty = s.createObject("Floaty");
        floaty.transform().setPosition({-5.f, 40.f});
        floaty.addComponent<Rigidbody>().setGravityScale(0.f);
        floaty.addComponent<CircleCollider>().setRadius(3.f);
    });
    EXPECT_EQ(world().gravity(), engine::Vec2(0.f, kGravity));
    run(30);

    const engine::Vec3 p = object("Box").transform().position();
    EXPECT_NEAR(p.y, fallen(40.f, 30), 1e-3f);  // -6.5
    EXPECT_NEAR(p.x, 5.f, 1e-5f);
    EXPECT_EQ(p.z, 2.f);
    auto& rb = *object("Box").getComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().y, kGravity * 30.f / 60.f, 1e-3f);
    EXPECT_NEAR(rb.position().y, p.y, 1e-4f);
    EXPECT_NEAR(object("Floaty").transform().position().y, 40.f, 1e-5f);
}

TEST_F(BodyTest, BodiesLandOnScaledStaticColliderIncludingChildShapes) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        floor(s);
        box(s, "Box", {-15.f, 10.f}, {6.f, 6.f});
        // A body whose only shape is on a child 5 units below it.
        GameObject& body = s.createObject("Compound");
        body.transform().setPosition({15.f, 10.f});
        body.addComponent<Rigidbody>();
        GameObject& foot = body.addChild("Foot");
        foot.transform().setLocalPosition({0.f, -5.f});
        foot.addComponent<BoxCollider>().setSize({4.f, 2.f});
    });
    run(120);

    // Box2D keeps a skin of a few hundredths of a unit between resting shapes.
    EXPECT_NEAR(object("Box").transform().position().y, -19.f + 3.f, 0.2f);
    EXPECT_NEAR(object("Compound").transform().position().y, -19.f + 1.f + 5.f, 0.2f);
    EXPECT_NEAR(object("Compound/Foot").transform().position().y, -19.f + 1.f, 0.2f);
    EXPECT_NEAR(object("Box").getComponent<Rigidbody>()->velocity().y, 0.f, 0.5f);
    auto* foot = object("Compound/Foot").getComponent<BoxCollider>();
    EXPECT_EQ(foot->attachedRigidbody(), object("Compound").getComponent<Rigidbody>());
    EXPECT_EQ(object("Floor").getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(world().bodyCount(), 3);  // the floor's own static body and the two rigid bodies
}

TEST_F(BodyTest, KinematicMotionIsWrittenBackAndGameMovesTeleport) {
    load([](Scene& s) {
        GameObject& o = s.createObject("Mover");
        auto& rb = o.addComponent<Rigidbody>();
        rb.setBodyType(BodyType::Kinematic);
        rb.setVelocity({60.f, 0.f});
        rb.setAngularVelocity(90.f);
        o.addComponent<BoxCollider>();
    });
    run(60);
    engine::Transform& t = object("Mover").transform();
    EXPECT_NEAR(t.position().x, 60.f, 1e-3f);
    EXPECT_NEAR(t.rotation(), 90.f, 1e-3f);

    t.setPosition({-20.f, 5.f});
    t.setRotation(0.f);
    run(1);
    EXPECT_NEAR(t.position().x, -19.f, 1e-4f);
    EXPECT_NEAR(t.position().y, 5.f, 1e-4f);
    EXPECT_NEAR(t.rotation(), 1.5f, 1e-4f);
    EXPECT_NEAR(object("Mover").getComponent<Rigidbody>()->velocity().x, 60.f, 1e-3f);
}

TEST_F(BodyTest, MoveRotationAndPositionDriveKinematicBodyAndCarryWhatRestsOnIt) {
    // A plank that game code steers with movePosition/moveRotation each step, with a box on it.
    struct Steer : engine::Behaviour {
        const char* typeName() const override { return "Steer"; }
        void onFixedUpdate() override {
            x += 0.5f;
            auto* rb = gameObject().getComponent<Rigidbody>();
            rb->movePosition({x, -20.f});
            rb->moveRotation(angle);
        }
        float x = 0.f;
        float angle = 0.f;
    };
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        GameObject& plank = box(s, "Plank", {0.f, -20.f}, {40.f, 2.f});
        plank.getComponent<Rigidbody>()->setBodyType(BodyType::Kinematic);
        plank.addComponent<Steer>();
        box(s, "Box", {0.f, -15.f}, {6.f, 6.f});
    });
    run(60);
    GameObject& plank = object("Plank");
    auto& rb = *plank.getComponent<Rigidbody>();
    EXPECT_NEAR(plank.transform().position().x, 30.f, 1e-3f);
    // The move's velocity lasts one step only.
    EXPECT_NEAR(rb.velocity().x, 0.f, 1e-5f);
    // Carried along by friction: up to speed, a little behind from the start.
    EXPECT_NEAR(object("Box").getComponent<Rigidbody>()->velocity().x, 30.f, 1.f);
    EXPECT_GT(object("Box").transform().position().x, 20.f);

    plank.getComponent<Steer>()->angle = 10.f;
    run(1);
    EXPECT_NEAR(rb.rotation(), 10.f, 1e-3f);
    EXPECT_NEAR(plank.transform().rotation(), 10.f, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity(), 0.f, 1e-4f);
}

TEST_F(BodyTest, BodyTypeChangesAtRunTime) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        box(s, "Box", {0.f, 0.f}, {6.f, 6.f});
    });
    auto& rb = *object("Box").getComponent<Rigidbody>();
    engine::Transform& t = object("Box").transform();
    run(10);
    rb.setBodyType(BodyType::Static);
    const float frozenAt = t.position().y;
    run(20);
    EXPECT_EQ(t.position().y, frozenAt);
    EXPECT_EQ(rb.velocity(), engine::Vec2());

    rb.setBodyType(BodyType::Kinematic);
    rb.setVelocity({0.f, 30.f});
    run(30);
    EXPECT_NEAR(t.position().y, frozenAt + 15.f, 1e-3f);  // no gravity on a kinematic body
    EXPECT_NEAR(rb.velocity().y, 30.f, 1e-4f);

    rb.setBodyType(BodyType::Dynamic);
    run(30);
    EXPECT_NEAR(rb.velocity().y, 30.f + kGravity / 2.f, 1e-2f);
}

TEST_F(BodyTest, HiddenObjectsNeitherCollideNorMove) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        floor(s).setActive(false);
        box(s, "Box", {0.f, 10.f}, {6.f, 6.f});
        box(s, "Parked", {20.f, 10.f}, {6.f, 6.f});
    });
    run(10);
    GameObject& parked = object("Parked");
    parked.setActive(false);
    const float parkedAt = parked.transform().position().y;
    run(50);
    // Fell through the hidden floor (top at -19), where a shown one would have held it.
    EXPECT_LT(object("Box").transform().position().y, -40.f);
    EXPECT_EQ(parked.transform().position().y, parkedAt);

    // Moved while hidden, it goes on from there, at the velocity it had.
    const float v = parked.getComponent<Rigidbody>()->velocity().y;
    parked.transform().setPosition({20.f, 50.f});
    parked.setActive(true);
    run(1);
    EXPECT_NEAR(parked.transform().position().y, 50.f + (v + kGravity / 60.f) / 60.f, 1e-3f);
}

TEST_F(BodyTest, BodiesAreBuiltWhereTheBuilderLeftTheTransforms) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, kGravity});
        GameObject& root = s.createObject("Root");
        GameObject& o = root.addChild("Box");
        // Collider before body, positions set after both: nothing is built until activation.
        o.addComponent<BoxCollider>().setSize({6.f, 6.f});
        o.addComponent<Rigidbody>();
        o.transform().setLocalPosition({0.f, 10.f});
        root.transform().setPosition({3.f, 20.f});
    });
    run(1);
    EXPECT_EQ(world().bodyCount(), 1);  // the collider joined the body, no static one of its own
    EXPECT_NEAR(object("Root/Box").transform().position().y, fallen(30.f, 1), 1e-4f);
    EXPECT_NEAR(object("Root/Box").transform().position().x, 3.f, 1e-5f);

    // Added to an object of the running scene: built at once.
    GameObject& late = scene().createObject("Late");
    late.transform().setPosition({-8.f, 2.f});
    auto& rb = late.addComponent<Rigidbody>();
    late.addComponent<BoxCollider>().setSize({6.f, 6.f});
    late.getComponent<BoxCollider>()->setDensity(2.f);
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_NEAR(rb.mass(), 72.f, 1e-3f);  // density per square unit times 36 square units
    EXPECT_EQ(rb.position(), engine::Vec2(-8.f, 2.f));
}

TEST_F(BodyTest, ObjectsKeptAcrossLoadsDropTheirBodies) {
    load([](Scene& s) { box(s, "Keeper", {0.f, 0.f}, {6.f, 6.f}); });
    run(1);
    EXPECT_EQ(world().bodyCount(), 1);
    GameObject& keeper = object("Keeper");
    engine_.scenes().keep(keeper);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "kept objects carry no physics"));
    EXPECT_EQ(world().bodyCount(), 0);
    EXPECT_EQ(keeper.getComponent<Rigidbody>()->mass(), 0.f);

    engine_.registerScene("Next", [](Scene&) {});
    engine_.scenes().loadNow("Next");
    run(2);
    keeper.destroy();
    run(1);
}

}  // namespace
