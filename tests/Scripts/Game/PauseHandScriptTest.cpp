// The swipe hint: where the hand turns, how the trail follows it, and how a pause resumes it.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PauseHandScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/UIImage.h"

namespace {

using engine::GameObject;

// One step is checked by hand-set state: a heading turns to -7 once x is beyond 12.25 and to 13
// once x is below -6.25, both 0.75 short of the point aimed at. The comparison is strict, so x =
// 12.25 keeps heading 13 while 12.3 turns.
TEST(SwipeHintTest, TurnsPastEachEndAndSizesTheTrailFromTheStrokeLeft) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    GameObject& hand = w.scene().createObject("Hand");
    GameObject& trail = w.scene().createObject("Trail");
    trail.addComponent<engine::UIImage>();
    // The step may only move the trail sideways, so this height has to come back unchanged in
    // every row.
    trail.transform().setPosition({0.f, -40.f, 0.f});

    struct Case {
        float x;
        float heading;  // objectifMainX before the step
        float headingAfter;
        float distance;
        float trailX;
    } cases[] = {
        {0.f, 13.f, 13.f, 13.f, -6.5f},
        {0.f, -7.f, -7.f, 7.f, 3.5f},
        {12.25f, 13.f, 13.f, 0.75f, -0.375f},  // not yet past the turning point
        {12.3f, 13.f, -7.f, 19.3f, 9.65f},
        {-6.25f, -7.f, -7.f, 0.75f, 0.375f},
        {-6.3f, -7.f, 13.f, 19.3f, -9.65f},
        // A hand pushed past an end turns whichever way it was heading.
        {12.5f, -7.f, -7.f, 19.5f, 9.75f},
        {-6.5f, 13.f, 13.f, 19.5f, -9.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " heading " << c.heading);
        // A new hint for each row keeps the heading of one row out of the next; the two objects
        // are shared, as each step places them again.
        SwipeHint hint;
        hint.setUp(&hand, &trail);
        hint.vecPosMain.x = c.x;
        hint.objectifMainX = c.heading;
        hint.step(0.f);  // no time: the hand stays at x, the turn is judged there
        EXPECT_FLOAT_EQ(hint.objectifMainX, c.headingAfter);
        EXPECT_NEAR(hint.distance, c.distance, 1e-5f);
        // The trail sits at half of x minus the new heading: from 12.3 turned to -7 that is 19.3 /
        // 2 = 9.65.
        EXPECT_NEAR(trail.transform().position().x, c.trailX, 1e-5f);
        EXPECT_FLOAT_EQ(trail.transform().position().y, -40.f);
        // Scale and opacity add up to 1. Just after the turn at 12.3 the stroke left is 19.3,
        // giving scale 0.035 and alpha 0.965; at 12.25 it is 0.75, giving 0.9625 and 0.0375.
        EXPECT_NEAR(trail.transform().localScale().x, 1.f - c.distance / 20.f, 1e-5f);
        EXPECT_NEAR(trail.getComponent<engine::UIImage>()->color.a, c.distance / 20.f, 1e-5f);
        EXPECT_FLOAT_EQ(hand.transform().position().x, c.x);
    }
}

TEST(PauseHandScriptTest, SweepsBetweenTheEndsAndResumesWhereItStopped) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    GameControler& gc = *GameControler::instance;
    GameObject* hint = w.scene().find("CanvasGame/PauseHand");
    GameObject* hand = hint->child(1);
    PauseHandScript* script = hint->getComponent<PauseHandScript>();
    const float handY = hand->transform().position().y;

    gc.StartGame();
    gc.StartPause();
    float lo = 0.f, hi = 0.f;
    int turns = 0;
    // Has to match the heading the script starts with, or the first frame would count as a turn.
    float heading = 13.f;
    for (int f = 0; f < 240; ++f) {
        w.frames(1);
        const float x = hand->transform().position().x;
        if (f == 0) {
            EXPECT_GT(x, 0.f) << "starts at 0 heading right";
        }
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        EXPECT_FLOAT_EQ(hand->transform().position().y, handY);
        // A turn shows as a changed heading, and x from the same frame must already be past the
        // end just left.
        if (script->hint.objectifMainX != heading) {
            heading = script->hint.objectifMainX;
            ++turns;
            EXPECT_TRUE(heading == -7.f ? x > 12.25f : x < -6.25f) << "turned at " << x;
        }
    }
    EXPECT_GE(turns, 4);  // about a second per stroke
    // The hand must pass each turning point yet stay short of 13 and -7, the points it aims at.
    EXPECT_GT(hi, 12.25f);
    EXPECT_LT(hi, 13.f);
    EXPECT_LT(lo, -6.25f);
    EXPECT_GT(lo, -7.f);

    gc.EndPause();
    const float stoppedAt = hand->transform().position().x;
    const float stoppedHeading = script->hint.objectifMainX;
    w.frames(30);
    EXPECT_FLOAT_EQ(hand->transform().position().x, stoppedAt);  // hidden: not a frame
    // The second pause must keep the heading and go on from the stopped position, at most one unit
    // away after a frame.
    gc.StartPause();
    EXPECT_FLOAT_EQ(script->hint.objectifMainX, stoppedHeading);
    w.frames(1);
    EXPECT_NEAR(hand->transform().position().x, stoppedAt, 1.f);
    EXPECT_NE(hand->transform().position().x, 0.f);
}

}  // namespace
