// The platform in the real play scene: the steering target and its bounds, the eased tilt that
// carries the alien along, the alien resting against a standing barrier, the barrier drops at 10
// and 20 points with their flash, sliding off an open end, and fire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using nlohmann::json;
using BodyType = engine::Rigidbody::BodyType;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // A fresh game, opened on the start screen.
    void open() {
        w.reset();
        w = std::make_unique<GameWorld>();
        ASSERT_TRUE(w->openPlayScene());
        engine::GameObject* p = w->scene().find("Plateforme");
        ASSERT_NE(p, nullptr);
        platform = p->getComponent<PlateformeScript>();
        axis = p->child(0);
        alien = p->child(1);
        joint = alien->getComponent<engine::SliderJoint>();
        alienBody = alien->getComponent<engine::Rigidbody>();
        ASSERT_TRUE(platform && joint && alienBody);
    }

    json state() const { return fieldsOf(*platform); }
    float target() const { return state()["rotation"].get<float>(); }
    // Steering target moves of this many degrees (1.2 degrees per unit of drag amount).
    void steer(float degrees) { platform->CombienMove(degrees / 1.2f); }
    // Hides the alien's fire sensor, so that the floors' flames cannot end the run.
    void fireproof() { alien->find("Contact")->setActive(false); }
    GameControler& controler() { return *GameControler::instance; }
    engine::GameObject& barrier(int i) { return *axis->child(i + 1); }
    engine::Rigidbody& barrierBody(int i) { return *barrier(i).getComponent<engine::Rigidbody>(); }
    std::string barrierPicture(int i) {
        return barrier(i).getComponent<engine::SpriteRenderer>()->spriteName();
    }
    // Distance of the alien's centre from the line the joint keeps it on.
    float offLine() const {
        const engine::Vec3 a = axis->transform().transformPoint({0.f, 5.3f});
        const engine::Vec3 p = alien->transform().position();
        const float r = axis->transform().rotation() * engine::math::kDeg2Rad;
        return std::cos(r) * (p.y - a.y) - std::sin(r) * (p.x - a.x);
    }
    engine::Vec2 limits() const { return {joint->lowerLimit(), joint->upperLimit()}; }
    // A flame's trigger of this size around a world point.
    void flameAt(engine::Vec2 centre, engine::Vec2 size) {
        engine::GameObject& o = w->scene().createObject("TestFlame");
        o.transform().setPosition({centre.x, centre.y, 0.f});
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        box.setFilter(LevelScript::kFlameCategory, LevelScript::kFireSensorCategory);
    }
    bool saved() const { return std::filesystem::exists(w->savePath()); }
    void forgetSave() { std::filesystem::remove(w->savePath()); }

    std::unique_ptr<GameWorld> w;
    PlateformeScript* platform = nullptr;
    engine::GameObject* axis = nullptr;
    engine::GameObject* alien = nullptr;
    engine::SliderJoint* joint = nullptr;
    engine::Rigidbody* alienBody = nullptr;
};

TEST_F(PlatformTest, TargetMovesByTheDragAndStopsAtFortyFive) {
    struct Case {
        std::vector<float> amounts;  // drag amounts (inches times the move scale)
        float expected;
    };
    const Case cases[] = {
        {{25.f}, 30.f},                // 1.2 degrees per unit
        {{-25.f}, -30.f},              // a drag to the right tips the plank clockwise
        {{30.f, 10.f}, 45.f},          // past the bound: exactly the bound
        {{30.f, 10.f, 10.f}, 45.f},    // further drags leave it there
        {{30.f, 10.f, -5.f}, 39.f},    // a drag back moves off by the full step
        {{-30.f, -10.f, 5.f}, -39.f},  // and the same on the other side
        {{37.5f}, 45.f},               // landing exactly on the bound
        {{0.f}, 0.f},
    };
    for (const Case& c : cases) {
        open();
        for (float a : c.amounts) platform->CombienMove(a);
        EXPECT_NEAR(target(), c.expected, 1e-4f) << ::testing::PrintToString(c.amounts);
        EXPECT_NEAR(state()["speed"].get<float>(), 1.2f * c.amounts.back(), 1e-4f);
    }
}

TEST_F(PlatformTest, TiltClosesTwelvePercentEachStepAndCarriesTheAlienAlong) {
    fireproof();
    steer(30.f);
    float expected = 0.f;
    for (int step = 0; step < 40; ++step) {
        w->frames(1);
        expected += (30.f - expected) * 0.12f;
        ASSERT_NEAR(state()["smoothFloat"].get<float>(), expected, 1e-3f) << step;
        ASSERT_NEAR(axis->transform().rotation(), expected, 1e-2f) << step;
    }
    // A fast swing from one side to the other: the joint keeps the alien on the plank's line and
    // at the plank's tilt on every step, with no lag or wobble.
    w->frames(40);
    steer(-90.f);
    float worstOffLine = 0.f, worstTurn = 0.f, worstVelocity = 0.f;
    for (int step = 0; step < 90; ++step) {
        const engine::Vec3 before = alien->transform().position();
        w->frames(1);
        const engine::Vec3 moved = (alien->transform().position() - before) * 60.f;
        const engine::Vec2 v = alienBody->velocity();
        // The part across the plank: what the turning plank gives the alien.
        const float r = axis->transform().rotation() * engine::math::kDeg2Rad;
        const engine::Vec2 gap = v - moved.xy();
        worstVelocity =
            std::max(worstVelocity, std::fabs(-std::sin(r) * gap.x + std::cos(r) * gap.y));
        worstOffLine = std::max(worstOffLine, std::fabs(offLine()));
        worstTurn = std::max(
            worstTurn, std::fabs(alien->transform().rotation() - axis->transform().rotation()));
    }
    EXPECT_LT(worstOffLine, 0.05f);
    EXPECT_LT(worstTurn, 0.1f);
    // The plank turns by velocity, so the alien moves with the speed it is seen to move at (a
    // plank teleported round would leave it at rest and fling it wrongly off an open end).
    EXPECT_LT(worstVelocity, 5.f);
    EXPECT_NEAR(joint->jointTranslation(), 24.f, 0.06f);
}

TEST_F(PlatformTest, AlienRestsStillAgainstAStandingBarrierAndSitsInTheOuterLane) {
    struct Case {
        float tilt;
        float translation;
        float laneCentre;
    };
    for (Case c :
         {Case{-45.f, 24.f, 23.625f}, Case{45.f, -24.f, -23.625f}, Case{-8.f, 24.f, 23.625f}}) {
        SCOPED_TRACE(c.tilt);
        open();
        fireproof();
        steer(c.tilt);
        w->frames(90);
        // Five seconds held at full tilt: not a tremble.
        const engine::Vec3 rest = alien->transform().position();
        float worstMove = 0.f, worstTranslation = 0.f;
        for (int i = 0; i < 300; ++i) {
            w->frames(1);
            const engine::Vec3 p = alien->transform().position();
            worstMove = std::max({worstMove, std::fabs(p.x - rest.x), std::fabs(p.y - rest.y)});
            worstTranslation =
                std::max(worstTranslation, std::fabs(joint->jointTranslation() - c.translation));
        }
        EXPECT_LT(worstMove, 0.01f);
        EXPECT_LT(worstTranslation, 0.06f);
        EXPECT_LT(std::fabs(alienBody->velocity().x) + std::fabs(alienBody->velocity().y), 0.5f);
        EXPECT_FALSE(controler().IsGameOver());
        EXPECT_TRUE(joint->enabled());
        // Tilted towards the barrier it is in the outer lane; levelled, on its centre.
        EXPECT_GT(std::fabs(alien->transform().position().x), 15.75f);
        steer(-c.tilt);
        w->frames(120);
        EXPECT_NEAR(joint->jointTranslation(), c.translation, 0.06f);
        EXPECT_NEAR(alien->transform().position().x, c.laneCentre, 0.5f);
    }
}

TEST_F(PlatformTest, BarriersDropAtTenAndTwentyFarSideFirst) {
    struct Case {
        const char* name;
        float tilt;  // where the alien waits for the first drop
        int first;   // barrier ejected at 10 (0 left, 1 right)
        engine::Vec2 firstLimits;
    };
    const Case cases[] = {
        {"alien in the middle", 0.f, 0, {-48.f, 24.f}},
        {"alien on the right", -45.f, 0, {-48.f, 24.f}},
        {"alien on the left", 45.f, 1, {-24.f, 48.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        fireproof();
        steer(c.tilt);
        w->frames(90);
        if (c.tilt == 0.f) {
            ASSERT_EQ(joint->jointTranslation(), 0.f);
        }
        const int second = 1 - c.first;
        engine::Transform& camera = w->scene().find("Main Camera")->transform();

        for (int i = 0; i < 9; ++i) controler().AugmenteScore();
        EXPECT_EQ(state()["combienBarrieresDown"], 0);
        EXPECT_EQ(barrierBody(0).bodyType(), BodyType::Kinematic);
        EXPECT_EQ(limits(), engine::Vec2(-24.f, 24.f));

        const engine::Vec3 at = barrier(c.first).transform().position();
        controler().AugmenteScore();  // 10
        EXPECT_EQ(state()["combienBarrieresDown"], 1);
        engine::Rigidbody& gone = barrierBody(c.first);
        EXPECT_EQ(gone.bodyType(), BodyType::Dynamic);
        const float away = c.first == 0 ? 1.f : -1.f;
        EXPECT_NEAR(gone.velocity().x, 10.f * away, 1e-3f);
        EXPECT_NEAR(gone.velocity().y, 120.f, 1e-3f);
        EXPECT_NEAR(gone.angularVelocity(), 180.f * away, 1e-2f);
        EXPECT_EQ(barrierPicture(c.first), "BarrierBroken");
        EXPECT_EQ(barrierBody(second).bodyType(), BodyType::Kinematic);
        EXPECT_EQ(limits(), c.firstLimits);
        engine::GameObject& flash = *w->scene().find("Boom");
        EXPECT_TRUE(flash.activeSelf());
        EXPECT_NEAR(flash.transform().position().x, at.x, 1e-3f);
        EXPECT_NEAR(flash.transform().position().y, at.y, 1e-3f);
        EXPECT_EQ(flash.transform().localScale(), engine::Vec3(8.f, 8.f, 1.f));
        EXPECT_EQ(camera.position().y, -2.f);

        // The ejected barrier flies up turning, then falls away; the alien keeps its side.
        w->frames(10);
        EXPECT_GT(barrier(c.first).transform().position().y, at.y + 10.f);
        EXPECT_GT(std::fabs(barrier(c.first).transform().rotation() - axis->transform().rotation()),
                  20.f);
        EXPECT_GT(camera.position().y, -2.f);  // easing back
        if (c.tilt != 0.f) {
            EXPECT_NEAR(std::fabs(joint->jointTranslation()), 24.f, 0.06f);
        }

        for (int i = 11; i < 20; ++i) controler().AugmenteScore();
        EXPECT_EQ(state()["combienBarrieresDown"], 1);
        EXPECT_EQ(barrierBody(second).bodyType(), BodyType::Kinematic);
        controler().AugmenteScore();  // 20, with the camera still easing from the first drop
        EXPECT_EQ(state()["combienBarrieresDown"], 2);
        EXPECT_EQ(barrierBody(second).bodyType(), BodyType::Dynamic);
        EXPECT_NEAR(barrierBody(second).velocity().x, -10.f * away, 1e-3f);
        EXPECT_EQ(barrierPicture(second), "BarrierBroken");
        EXPECT_EQ(limits(), engine::Vec2(-48.f, 48.f));
        EXPECT_NEAR(flash.transform().position().x, barrier(second).transform().position().x,
                    1e-3f);
        EXPECT_EQ(camera.position().y, -2.f);

        for (int i = 21; i <= 40; ++i) controler().AugmenteScore();
        EXPECT_EQ(state()["combienBarrieresDown"], 2);
        EXPECT_EQ(limits(), engine::Vec2(-48.f, 48.f));
    }
}

TEST_F(PlatformTest, AScorePastTheThresholdDropsNothing) {
    fireproof();
    // The score already stands at 10 when the platform first hears of it.
    for (int i = 0; i < 10; ++i) Variables::instance->AugmenteScore();
    for (int i = 11; i <= 25; ++i) controler().AugmenteScore();
    EXPECT_EQ(state()["combienBarrieresDown"], 0);
    EXPECT_EQ(limits(), engine::Vec2(-24.f, 24.f));
    EXPECT_EQ(barrierBody(0).bodyType(), BodyType::Kinematic);
    EXPECT_EQ(barrierBody(1).bodyType(), BodyType::Kinematic);
}

TEST_F(PlatformTest, FlashGoesBlackWhiteYellowAndFades) {
    engine::GameObject& flash = *w->scene().find("Boom");
    auto& sprite = *flash.getComponent<engine::SpriteRenderer>();
    // Step by step: red, blue, alpha, shown.
    struct Step {
        float r, b, a;
        bool shown;
    };
    const float yellowBlue = 134.f / 255.f;
    const Step steps[] = {
        {0, 0, 0.9f, true},          {0, 0, 0.8f, true},           {1, 1, 1.f, true},
        {1, 1, 0.9f, true},          {1, 1, 0.8f, true},           {1, yellowBlue, 0.8f, true},
        {1, yellowBlue, 0.7f, true}, {1, yellowBlue, 0.6f, true},  {1, yellowBlue, 0.5f, true},
        {1, yellowBlue, 0.4f, true}, {1, yellowBlue, 0.3f, true},  {1, yellowBlue, 0.2f, true},
        {1, yellowBlue, 0.1f, true}, {1, yellowBlue, 0.1f, false},
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform->ActiveBoom({run * 5.f, -12.f});
        EXPECT_EQ(sprite.color, (engine::Color{0.f, 0.f, 0.f, 1.f}));
        EXPECT_EQ(flash.transform().position(), engine::Vec3(run * 5.f, -12.f, 0.f));
        for (size_t i = 0; i < std::size(steps); ++i) {
            w->frames(1);
            const Step& s = steps[i];
            ASSERT_EQ(flash.activeSelf(), s.shown) << "step " << i + 1;
            EXPECT_NEAR(sprite.color.r, s.r, 1e-5f) << "step " << i + 1;
            EXPECT_NEAR(sprite.color.b, s.b, 1e-5f) << "step " << i + 1;
            EXPECT_NEAR(sprite.color.a, s.a, 1e-5f) << "step " << i + 1;
            // The second flash starts before the first one is over and restarts from black.
            if (run == 0 && i == 7) break;
        }
    }
}

TEST_F(PlatformTest, SlidingOffAnOpenEndEndsTheRunOnceAndTheAlienFalls) {
    struct Case {
        const char* name;
        float waitTilt;  // where the alien waits for the drop at 10
        float slideTilt;
    };
    for (Case c : {Case{"off the left", -45.f, 45.f}, Case{"off the right", 45.f, -45.f}}) {
        SCOPED_TRACE(c.name);
        open();
        fireproof();
        steer(c.waitTilt);
        w->frames(90);
        for (int i = 0; i < 10; ++i) controler().AugmenteScore();
        forgetSave();
        steer(c.slideTilt - c.waitTilt);
        int frames = 0;
        while (joint->enabled() && frames < 120) {
            w->frames(1);
            ++frames;
        }
        ASSERT_FALSE(joint->enabled());
        EXPECT_TRUE(controler().IsGameOver());
        EXPECT_TRUE(saved());  // the run's end was saved
        forgetSave();
        EXPECT_GT(std::fabs(joint->jointTranslation()), 29.5f);
        const float frozenTilt = axis->transform().rotation();
        EXPECT_EQ(alienBody->bodyType(), BodyType::Dynamic);

        // It falls clear of the plank; the tilt no longer follows the target.
        steer(-c.slideTilt);
        w->frames(30);
        EXPECT_LT(offLine(), -15.f);
        EXPECT_LT(alienBody->velocity().y, -100.f);
        EXPECT_EQ(axis->transform().rotation(), frozenTilt);

        // Fire on the way down changes nothing: no freeze, no second end of the run.
        alien->find("Contact")->setActive(true);
        const engine::Vec3 p = alien->transform().position();
        flameAt({p.x, p.y - 10.f}, {30.f, 40.f});
        w->frames(5);
        EXPECT_EQ(alienBody->bodyType(), BodyType::Dynamic);
        EXPECT_FALSE(alien->child(5)->activeSelf());  // no smoke
        w->frames(60);
        EXPECT_FALSE(joint->enabled());
        EXPECT_FALSE(saved());
    }
}

TEST_F(PlatformTest, FireFreezesTheAlienAndEndsTheRunOnce) {
    steer(-10.f);
    w->frames(30);
    ASSERT_FALSE(controler().IsGameOver());
    const engine::Vec3 p = alien->transform().position();
    flameAt({p.x + 8.f, p.y}, {11.f, 10.f});  // reaches the alien's body from the right
    w->frames(1);
    ASSERT_TRUE(controler().IsGameOver());
    EXPECT_EQ(alienBody->bodyType(), BodyType::Static);
    EXPECT_TRUE(alien->child(5)->activeSelf());  // burnt: smoke above it
    EXPECT_TRUE(joint->enabled());

    const engine::Vec3 burnt = alien->transform().position();
    forgetSave();
    platform->GameOverFeu();  // a second contact
    w->frames(60);
    EXPECT_EQ(alien->transform().position(), burnt);
    EXPECT_FALSE(saved());
}

TEST_F(PlatformTest, APauseFreezesTheAlienWhileThePlankKeepsEasing) {
    fireproof();
    steer(-20.f);
    w->frames(20);
    controler().StartPause();
    const engine::Vec3 held = alien->transform().position();
    const float before = axis->transform().rotation();
    steer(40.f);
    w->frames(30);
    EXPECT_EQ(alien->transform().position(), held);
    EXPECT_GT(axis->transform().rotation(), before + 30.f);
    controler().EndPause();
    w->frames(30);
    EXPECT_EQ(alienBody->bodyType(), BodyType::Dynamic);
    EXPECT_LT(std::fabs(offLine()), 0.05f);  // back on the plank
}

}  // namespace
