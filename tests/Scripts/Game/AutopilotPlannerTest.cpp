// The autopilot's look-ahead: its plank model against the real plank and Box2D, the search for a
// way through the fire, and the time it reckons a slide takes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameWorld.h"
#include "Scripts/Game/AutopilotPlanner.h"
#include "Scripts/Game/PlankModel.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"

namespace {

namespace Playfield = GameConstants::Playfield;
using Floor = AutopilotPlanner::Floor;

PlankModel modelAt(engine::Vec2 pivot, float lower, float upper) {
    PlankModel m;
    m.pivot = pivot;
    m.gravity = Playfield::kGravity;
    m.slideHeight = Playfield::kSlideHeight;
    m.sensorDrop = Playfield::kSensorDrop;
    m.lower = lower;
    m.upper = upper;
    return m;
}

TEST(PlankModelTest, FollowsTheRealPlankThroughFastSwings) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    engine::GameObject* p = w.scene().find("Plateforme");
    ASSERT_NE(p, nullptr);
    auto* platform = p->getComponent<PlateformeScript>();
    engine::GameObject* alien = p->child(1);
    alien->find("Contact")->setActive(false);  // no fire can end this
    auto* body = alien->getComponent<engine::Rigidbody>();
    const auto* joint = alien->getComponent<engine::SliderJoint>();
    const PlankModel model =
        modelAt(platform->GetTransform().position().xy(), joint->lowerLimit(), joint->upperLimit());
    auto measured = [&] {
        return PlankModel::At(platform->GetTilt(), alien->transform().position().xy(),
                              body->velocity());
    };

    // Hard swings from one side to the other, a rest against a barrier, a slow drift back.
    const float targets[] = {40.f, -45.f, 45.f, -10.f, 5.f};
    const int holds[] = {35, 30, 25, 60, 40};
    PlankModel::State ahead = measured();  // predicted open-loop from the start of each hold
    float worstStep = 0.f, worstAhead = 0.f;
    for (int h = 0; h < 5; ++h) {
        const bool offBarrier = h % 2 == 0;  // these holds start clear of the barriers
        platform->CombienMove((targets[h] - platform->GetRotationTarget()) / 1.2f);
        ahead = measured();
        for (int i = 0; i < holds[h]; ++i) {
            PlankModel::State next = measured();
            model.step(next, targets[h]);
            model.step(ahead, targets[h]);
            w.frames(1);
            const PlankModel::State real = measured();
            ASSERT_NEAR(real.tilt, next.tilt, 1e-3f);
            worstStep =
                std::max(worstStep, std::fabs(model.translation(real) - model.translation(next)));
            if (i < 30 && offBarrier) {
                worstAhead = std::max(
                    worstAhead, std::fabs(model.translation(real) - model.translation(ahead)));
            }
        }
    }
    // One step ahead it is all but exact; half a second ahead, off a barrier, it is a few units
    // out (the autopilot looks again every frame, with room to spare).
    EXPECT_LT(worstStep, 0.2f);
    EXPECT_LT(worstAhead, 3.f);
    // The swings took the alien to both barriers.
    EXPECT_NEAR(joint->lowerLimit(), -Playfield::kStandingLimit, 1e-4f);
}

// The play scene's plank, the alien at rest over lane `lane`, the floors given full speed.
AutopilotPlanner::Situation restingIn(int lane, std::vector<Floor> floors) {
    AutopilotPlanner::Situation s;
    s.model = modelAt({0.f, -20.f}, -1e9f, 1e9f);
    const float x = Playfield::kFirstLaneX + Playfield::kLaneWidth * static_cast<float>(lane);
    s.state = PlankModel::At(0.f, {x, -20.f + Playfield::kSlideHeight}, {});
    s.goalX = x;
    s.scrollSpeed = s.fullSpeed;
    s.floors = std::move(floors);
    return s;
}

TEST(AutopilotPlannerTest, SlidesAcrossOpenFloorsToTheOnlyFreeLane) {
    // From lane 0, with open floors and then fire everywhere but lane 3, 1.5 s away.
    const float sensorY = -20.f + Playfield::kSlideHeight - Playfield::kSensorDrop;
    const float wall = sensorY + 50.f;
    AutopilotPlanner::Situation s = restingIn(0, {{wall - 36.f, {}},
                                                  {wall - 18.f, {}},
                                                  {wall, {true, true, true, false}},
                                                  {wall + 18.f, {true, true, true, false}}});
    s.goalX = Playfield::kFirstLaneX + 3.f * Playfield::kLaneWidth;
    AutopilotPlanner planner;
    const AutopilotPlanner::Plan plan = planner.plan(s);
    EXPECT_NE(plan.way, AutopilotPlanner::Way::Blocked);
    EXPECT_LT(plan.target, 0.f);  // right end down, at once
    // Played out step by step, each new target a step late as a drag is, it reaches lane 3.
    PlankModel::State st = s.state;
    float pending = s.nextTarget;
    for (int i = 0; i < 90; ++i) {
        AutopilotPlanner::Situation now = s;
        now.state = st;
        now.nextTarget = pending;
        const float drop = s.fullSpeed * s.model.dt * static_cast<float>(i);
        for (Floor& f : now.floors) f.y -= drop;
        const float next = planner.plan(now).target;
        s.model.step(st, pending);
        pending = next;
        ASSERT_FALSE(
            AutopilotPlanner::InFire(s.model.sensor(st), now.floors, s.fullSpeed * s.model.dt, 0.f))
            << i;
    }
    EXPECT_GT(st.pos.x, 16.f);
}

TEST(AutopilotPlannerTest, AWallOfFireTooCloseIsBlocked) {
    // The same wall a fifth of a second away: no tilt gets the alien three lanes over.
    const float sensorY = -20.f + Playfield::kSlideHeight - Playfield::kSensorDrop;
    const float wall = sensorY + 2.6f - Playfield::kFlameBottom + 6.f;
    AutopilotPlanner::Situation s = restingIn(0, {{wall, {true, true, true, false}}});
    s.goalX = Playfield::kFirstLaneX + 3.f * Playfield::kLaneWidth;
    const AutopilotPlanner::Plan plan = AutopilotPlanner().plan(s);
    EXPECT_EQ(plan.way, AutopilotPlanner::Way::Blocked);
    EXPECT_LT(plan.steps, AutopilotPlanner::kSteps / 2);
    // Fire far off to the side is no threat to a plain rest.
    s.goalX = s.state.pos.x;
    s.floors = {{wall, {false, false, false, true}}};
    EXPECT_EQ(AutopilotPlanner().plan(s).way, AutopilotPlanner::Way::Plain);
}

TEST(AutopilotPlannerTest, TimeToRestCountsTheWayBackAndTheBraking) {
    EXPECT_FLOAT_EQ(AutopilotPlanner::TimeToRest(0.f, 0.f), 0.f);
    // Mirrored the same.
    EXPECT_FLOAT_EQ(AutopilotPlanner::TimeToRest(20.f, 5.f),
                    AutopilotPlanner::TimeToRest(-20.f, -5.f));
    // Moving towards the goal helps, away from it costs; too fast overshoots and costs too.
    const float still = AutopilotPlanner::TimeToRest(20.f, 0.f);
    EXPECT_LT(AutopilotPlanner::TimeToRest(20.f, 30.f), still);
    EXPECT_GT(AutopilotPlanner::TimeToRest(20.f, -30.f), still);
    EXPECT_GT(AutopilotPlanner::TimeToRest(5.f, 120.f), AutopilotPlanner::TimeToRest(5.f, 30.f));
}

}  // namespace
