// The slider joint on a kinematic plank that tilts towards a target each step, as the game's
// platform does: limits, switching the joint off and on, a kinematic child riding the plank, and
// destroying jointed objects.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using engine::SliderJoint;
using engine::Vec2;
using BodyType = engine::Rigidbody::BodyType;

// Eases the plank's tilt 12 % of the way to the target each step; optionally switches the joint
// off once the alien slides past 29.5 units.
class Tilt : public engine::Behaviour {
public:
    const char* typeName() const override { return "Tilt"; }
    void onFixedUpdate() override {
        if (fallOff && std::fabs(joint->jointTranslation()) > 29.5f && joint->enabled()) {
            joint->setEnabled(false);
        }
        smooth += (target - smooth) * 0.12f;
        plank->moveRotation(smooth);
    }
    Rigidbody* plank = nullptr;
    SliderJoint* joint = nullptr;
    float target = 0.f;
    float smooth = 0.f;
    bool fallOff = false;
};

// Platform (at y = -20, carries Tilt)
//   Axis: kinematic plank 60 x 2, pivot at its centre
//     Barrier: kinematic 2 x 8 box at the right end, just clear of the plank
//   Alien: dynamic 6 x 6, on the plank through a slider joint 4 units above the plank's axis,
//          limited to +-24
void buildPlatform(Scene& s, float target) {
    s.physics().setGravity({0.f, -360.f});
    GameObject& platform = s.createObject("Platform");
    platform.transform().setPosition({0.f, -20.f});
    GameObject& axis = platform.addChild("Axis");
    auto& plank = axis.addComponent<Rigidbody>();
    plank.setBodyType(BodyType::Kinematic);
    axis.addComponent<BoxCollider>().setSize({60.f, 2.f});
    GameObject& barrier = axis.addChild("Barrier");
    barrier.transform().setLocalPosition({29.f, 6.f});
    barrier.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    barrier.addComponent<BoxCollider>().setSize({2.f, 8.f});

    GameObject& alien = platform.addChild("Alien");
    alien.transform().setLocalPosition({0.f, 4.f});
    alien.addComponent<Rigidbody>();
    alien.addComponent<BoxCollider>().setSize({6.f, 6.f});
    auto& joint = alien.addComponent<SliderJoint>();
    joint.setConnectedBody(&plank);
    joint.setConnectedAnchor({0.f, 4.f});
    joint.setUseLimits(true);
    joint.setLimits(-24.f, 24.f);

    auto& tilt = platform.addComponent<Tilt>();
    tilt.plank = &plank;
    tilt.joint = &joint;
    tilt.target = target;
}

// Signed distance of the alien from the joint's line (through the connected anchor, along the
// plank).
float offLine(GameObject& axis, GameObject& alien) {
    const engine::Vec3 a = axis.transform().transformPoint({0.f, 4.f});
    const engine::Vec3 p = alien.transform().position();
    const float r = axis.transform().rotation() * engine::math::kDeg2Rad;
    return std::cos(r) * (p.y - a.y) - std::sin(r) * (p.x - a.x);
}

using SliderJointTest = PhysicsFixture;

TEST_F(SliderJointTest, LimitsHoldTheBodyOnTheTiltedPlank) {
    struct Case {
        float tilt;
        float translation;
    };
    for (Case c : {Case{-30.f, 24.f}, Case{30.f, -24.f}, Case{-45.f, 24.f}, Case{0.f, 0.f}}) {
        SCOPED_TRACE(c.tilt);
        load([&](Scene& s) { buildPlatform(s, c.tilt); });
        run(150);
        GameObject& axis = object("Platform/Axis");
        GameObject& alien = object("Platform/Alien");
        auto& joint = *alien.getComponent<SliderJoint>();

        EXPECT_NEAR(axis.transform().rotation(), c.tilt, 1e-3f);
        EXPECT_NEAR(joint.jointTranslation(), c.translation, 0.1f);
        const engine::Vec3 expected = axis.transform().transformPoint({c.translation, 4.f});
        EXPECT_NEAR(alien.transform().position().x, expected.x, 0.1f);
        EXPECT_NEAR(alien.transform().position().y, expected.y, 0.1f);
        EXPECT_NEAR(alien.transform().rotation(), c.tilt, 0.05f);  // keeps the plank's tilt

        engine::Fields f;
        joint.describe(f);
        EXPECT_NEAR(f.json()["jointTranslation"].get<float>(), c.translation, 0.1f);
        EXPECT_EQ(f.json()["upperLimit"].get<float>(), 24.f);
    }
}

TEST_F(SliderJointTest, SwitchedOffTheJointLetsTheBodyGoAndOnAgainHoldsIt) {
    load([](Scene& s) { buildPlatform(s, -30.f); });
    auto& tilt = *object("Platform").getComponent<Tilt>();
    tilt.fallOff = true;
    run(120);
    GameObject& axis = object("Platform/Axis");
    GameObject& alien = object("Platform/Alien");
    auto& joint = *alien.getComponent<SliderJoint>();
    ASSERT_NEAR(joint.jointTranslation(), 24.f, 0.1f);
    // The right barrier "drops": the right end opens.
    object("Platform/Axis/Barrier").destroy();
    joint.setLimits(-48.f, 48.f);
    int frames = 0;
    while (joint.enabled() && frames < 60) {
        run(1);
        ++frames;
    }
    ASSERT_FALSE(joint.enabled());
    run(20);
    EXPECT_LT(offLine(axis, alien), -10.f);  // well below the plank's line, falling freely
    EXPECT_LT(alien.getComponent<Rigidbody>()->velocity().y, -100.f);

    tilt.fallOff = false;
    joint.setEnabled(true);
    run(60);
    EXPECT_NEAR(offLine(axis, alien), 0.f, 0.1f);
    EXPECT_NEAR(joint.jointTranslation(), 48.f, 0.1f);
}

TEST_F(SliderJointTest, KinematicChildRidesThePlankUntilEjected) {
    // Right end up: the alien rests at the far (left) end, away from the barrier.
    load([](Scene& s) { buildPlatform(s, 30.f); });
    run(120);
    GameObject& axis = object("Platform/Axis");
    GameObject& barrier = object("Platform/Axis/Barrier");
    auto& rb = *barrier.getComponent<Rigidbody>();
    const engine::Vec3 onPlank = axis.transform().transformPoint({29.f, 6.f});
    EXPECT_NEAR(barrier.transform().position().x, onPlank.x, 1e-3f);
    EXPECT_NEAR(barrier.transform().position().y, onPlank.y, 1e-3f);
    EXPECT_NEAR(rb.position().x, onPlank.x, 1e-3f);
    EXPECT_NEAR(rb.position().y, onPlank.y, 1e-3f);

    // Ejected as the game does it: dynamic, thrown up and spinning.
    rb.setBodyType(BodyType::Dynamic);
    rb.setVelocity({-10.f, 120.f});
    rb.setAngularVelocity(-180.f);
    run(10);
    EXPECT_NEAR(barrier.transform().position().y, onPlank.y + 20.f - 5.5f, 0.01f);
    EXPECT_NEAR(barrier.transform().rotation(), 30.f - 30.f, 0.01f);
}

TEST_F(SliderJointTest, DestroyingJointedObjectsIsClean) {
    struct Case {
        const char* path;
        int bodiesLeft;
    };
    for (Case c : {Case{"Platform/Alien", 2}, Case{"Platform/Axis", 1}, Case{"Platform", 0}}) {
        SCOPED_TRACE(c.path);
        load([](Scene& s) { buildPlatform(s, -30.f); });
        run(120);
        ASSERT_EQ(world().bodyCount(), 3);
        object("Platform").getComponent<Tilt>()->setEnabled(false);
        object(c.path).destroy();
        run(30);
        EXPECT_EQ(world().bodyCount(), c.bodiesLeft);
        if (GameObject* alien = scene().find("Platform/Alien"); alien && c.bodiesLeft == 1) {
            // Its plank went: the joint lost its body and the alien falls.
            EXPECT_EQ(alien->getComponent<SliderJoint>()->connectedBody(), nullptr);
            // Free fall since the end of the frame that destroyed the plank.
            EXPECT_NEAR(alien->getComponent<Rigidbody>()->velocity().y, -360.f * 29.f / 60.f,
                        1e-2f);
        }
    }
}

}  // namespace
