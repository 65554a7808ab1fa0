// Trigger contacts: collected while Box2D steps, handed to behaviours after it, once per
// contact that begins, with the world unlocked so that a handler may freeze a body.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using BodyType = engine::Rigidbody::BodyType;

class Touches : public engine::Behaviour {
public:
    const char* typeName() const override { return "Touches"; }
    // The name is recorded before the hook runs, so the list is already up to date when a hook
    // changes the world.
    void onTriggerEnter(Collider& other) override {
        names.push_back(other.gameObject().name());
        if (onTouch) onTouch(other);
    }
    std::vector<std::string> names;
    std::function<void(Collider&)> onTouch;
};

// Moves its object down at a steady speed through its transform, as scrolling scenery does.
class Scroll : public engine::Behaviour {
public:
    const char* typeName() const override { return "Scroll"; }
    void onUpdate() override {
        const engine::Vec3 p = transform().position();
        // One unit per frame, which is 60 units a second at the fixture's 1/60 s frame.
        transform().setPosition({p.x, p.y - 60.f / 60.f, p.z});
    }
};

// A dynamic 6 x 6 "Alien" with a 4 x 4 trigger "Sensor" child that carries Touches.
GameObject& alien(Scene& s, engine::Vec2 at) {
    GameObject& a = s.createObject("Alien");
    a.transform().setPosition(at);
    a.addComponent<Rigidbody>();
    a.addComponent<BoxCollider>().setSize({6.f, 6.f});
    // The sensor has no Rigidbody of its own, so its shape belongs to the alien's body and falls
    // with it. A contact still names the collider's own object, so a flame can list both Alien and
    // Sensor.
    GameObject& sensor = a.addChild("Sensor");
    auto& c = sensor.addComponent<BoxCollider>();
    c.setSize({4.f, 4.f});
    c.setTrigger(true);
    sensor.addComponent<Touches>();
    return a;
}

// A 6 x 6 trigger without a Rigidbody: gravity does not move it and bodies pass through it. It
// carries Touches too, so a test can check a contact from both sides.
GameObject& flame(Scene& s, const char* name, engine::Vec2 at) {
    GameObject& f = s.createObject(name);
    f.transform().setPosition(at);
    auto& c = f.addComponent<BoxCollider>();
    c.setSize({6.f, 6.f});
    c.setTrigger(true);
    f.addComponent<Touches>();
    return f;
}

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, HandlerRunsAfterTheStepAndMayFreezeTheBody) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, -360.f});
        alien(s, {0.f, 30.f});
        flame(s, "Flame", {0.f, 0.f});
    });
    auto& sensor = *object("Alien/Sensor").getComponent<Touches>();
    auto& rb = *object("Alien").getComponent<Rigidbody>();
    // The two start unequal, so the comparison below fails if the handler never ran.
    float writtenBack = 0.f, bodyAt = 1.f;
    sensor.onTouch = [&](Collider&) {
        writtenBack = object("Alien").transform().position().y;
        bodyAt = rb.position().y;
        rb.setBodyType(BodyType::Static);
    };
    // The alien's box meets the flame at a centre height of 6 and the sensor at 5. Under this
    // gravity the centre drops from 6.9 to 4.7 in step 22, so both contacts begin in the same step
    // and freezing the body in the first handler loses neither.
    run(60);

    EXPECT_EQ(sensor.names, std::vector<std::string>{"Flame"});
    // Both shapes of the alien reached the flame.
    EXPECT_THAT(object("Flame").getComponent<Touches>()->names,
                testing::UnorderedElementsAre("Alien", "Sensor"));
    // Equal heights show that the step's result reached the transform before the handler was
    // called.
    EXPECT_EQ(writtenBack, bodyAt);
    const float frozenAt = object("Alien").transform().position().y;
    EXPECT_NEAR(frozenAt, 3.f + 2.f, 5.f);  // the sensor's edge within a step of the flame's
    run(30);
    EXPECT_EQ(rb.bodyType(), BodyType::Static);
    EXPECT_EQ(object("Alien").transform().position().y, frozenAt);
    // Box2D makes no contacts between two static bodies, so the frozen alien cannot touch the
    // flame a second time.
    EXPECT_EQ(sensor.names.size(), 1u);
}

TEST_F(TriggerTest, ScenerySlidingIntoARestingBodyTriggers) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, -360.f});
        GameObject& ground = s.createObject("Ground");
        ground.transform().setPosition({0.f, -20.f});
        ground.addComponent<BoxCollider>().setSize({60.f, 2.f});
        // The ground's top is at -19, so a 6 unit tall alien placed at -16 starts at rest on it.
        alien(s, {0.f, -16.f});
        flame(s, "Flame", {0.f, 160.f}).addComponent<Scroll>();
    });
    // The alien rests on the ground for well over a second before the flame arrives.
    run(150);
    // After 150 frames the flame has come down from 160 to about 10, its lower edge near 7, still
    // well above the sensor's top at -14. Box2D lets a body sleep after such a rest and does not
    // update contacts that have no awake moving body, which makes this the hard case.
    EXPECT_TRUE(object("Alien/Sensor").getComponent<Touches>()->names.empty());
    run(60);
    EXPECT_EQ(object("Alien/Sensor").getComponent<Touches>()->names,
              std::vector<std::string>{"Flame"});
}

TEST_F(TriggerTest, FiltersDecideWhatTouches) {
    load([](Scene& s) {
        s.physics().setGravity({0.f, -360.f});
        GameObject& a = alien(s, {0.f, 30.f});
        // Child 0 is the sensor. It gets category 2 and accepts every category, so the flames' own
        // masks decide what it touches.
        a.child(0)->getComponent<BoxCollider>()->setFilter(0x0002, 0xFFFF);
        flame(s, "Seen", {0.f, 0.f}).getComponent<BoxCollider>()->setFilter(0x0004, 0x0002);
        // Both sides must accept each other. Mask 1 admits the alien's own box, left at the
        // default category, and shuts out the sensor's category 2; the mask of Seen does the
        // reverse.
        flame(s, "Unseen", {0.f, 0.f}).getComponent<BoxCollider>()->setFilter(0x0008, 0x0001);
    });
    run(60);  // the alien falls through both
    using Names = std::vector<std::string>;
    EXPECT_EQ(object("Alien/Sensor").getComponent<Touches>()->names, Names{"Seen"});
    EXPECT_EQ(object("Seen").getComponent<Touches>()->names, Names{"Sensor"});
    EXPECT_EQ(object("Unseen").getComponent<Touches>()->names, Names{"Alien"});
}

TEST_F(TriggerTest, ContactsOfCollidersRemovedBeforeDeliveryAreDropped) {
    // The pass that keeps the flame is the control: it proves that this step does produce a
    // contact, so the empty list in the other pass comes from the removal.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "flame destroyed after the step" : "flame kept");
        load([](Scene& s) {
            s.physics().setGravity({0.f, 0.f});
            alien(s, {0.f, 40.f});
            flame(s, "Flame", {0.f, 0.f});
        });
        run(1);  // behaviours started, nothing touching yet
        object("Alien").transform().setPosition({0.f, 0.f});
        // Step and delivery are called by hand instead of through run, because the flame has to
        // disappear between the two.
        world().step(kDt);
        if (destroyed) {
            object("Flame").destroy();
            scene().flushDestroyed();
        }
        world().deliverContacts();
        const auto& names = object("Alien/Sensor").getComponent<Touches>()->names;
        EXPECT_EQ(names,
                  destroyed ? std::vector<std::string>{} : std::vector<std::string>{"Flame"});
    }
}

}  // namespace
