// Touch phases from raw events, the mouse acting as a finger, the back key, keys and sticks, and
// button clicks.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace {

using engine::RawKind;
using engine::TouchPhase;

// Pushes are queued and beginFrame turns them into phases, so each block is one frame: its pushes,
// the call, then what a reader sees.
TEST(InputTest, TouchPhasesAcrossFrames) {
    engine::Input in;
    in.push({RawKind::TouchDown, 3, {10.f, 20.f}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).fingerId, 3);

    in.push({RawKind::TouchMove, 3, {15.f, 20.f}});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position of the frame before: 15 - 10 = 5.
    EXPECT_FLOAT_EQ(in.touch(0).deltaPosition.x, 5.f);

    // No event came for finger 3, but it is still down, so it stays in the list as Stationary.
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

    // Touches are listed in the order they came, not by event or id: finger 3 keeps index 0 though
    // its cancel is pushed after finger 4's down. A cancelled finger is still reported for one
    // frame, so readers can drop what they began with it.
    in.push({RawKind::TouchDown, 4, {1.f, 1.f}});
    in.push({RawKind::TouchCancel, 3, {15.f, 20.f}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);

    // With finger 3 gone, finger 4 has moved from index 1 to index 0. An index holds for one
    // frame; the fingerId is what follows a finger.
    in.push({RawKind::TouchUp, 4, {1.f, 1.f}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);  // the cancelled finger has left
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, MouseActsAsAFingerAndBackKeyLastsOneFrame) {
    engine::Input in;
    in.push({RawKind::MouseDown, 0, {5.f, 6.f}});
    in.push({RawKind::Back, 0, {}});
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonDown());
    EXPECT_TRUE(in.backPressed());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, engine::Input::kMouseFingerId);
    // Back is an event of its frame and falls without a new push, while the mouse button is a
    // state that holds until its MouseUp.
    in.push({RawKind::MouseMove, 0, {9.f, 6.f}});
    in.beginFrame();
    EXPECT_FALSE(in.backPressed());
    EXPECT_TRUE(in.mouseButton());
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    in.push({RawKind::MouseUp, 0, {9.f, 6.f}});
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonUp());
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, KeyPressesAndSticksLastTheirFrameAndAHolderHidesThem) {
    engine::Input in;
    // Only queues a reading; the caller starts the frame. The id tells the controllers apart,
    // since each one's travel is measured from its own last value.
    auto stick = [&](int id, float v) {
        engine::RawInput e{RawKind::Stick, id, {}};
        e.value = v;
        in.push(e);
    };
    in.push({RawKind::KeyPress, 0, {}, engine::Key::Left});
    in.push({RawKind::KeyPress, 0, {}, engine::Key::Left});
    in.push({RawKind::KeyPress, 0, {}, engine::Key::Confirm});
    // Travel adds up the changes, not the readings: 0.25 from rest, then 0.25 more, makes 0.5 and
    // not 0.75.
    stick(1, 0.25f);
    stick(1, 0.5f);
    in.beginFrame();
    EXPECT_EQ(in.keyPresses(engine::Key::Left), 2);
    EXPECT_EQ(in.keyPresses(engine::Key::Right), 0);
    EXPECT_EQ(in.keyPresses(engine::Key::Confirm), 1);
    EXPECT_FLOAT_EQ(in.stickTravel(), 0.5f);
    EXPECT_TRUE(in.stickLeftRest());
    EXPECT_TRUE(in.stickOffRest());

    // A second controller leaves its rest as the first goes back to it.
    stick(2, -0.5f);
    // The travels of both controllers are summed: -0.5 for the second leaving its rest and -0.5
    // for the first coming back from 0.5, together -1.
    stick(1, 0.f);
    in.beginFrame();
    EXPECT_EQ(in.keyPresses(engine::Key::Left), 0);
    EXPECT_FLOAT_EQ(in.stickTravel(), -1.f);
    EXPECT_TRUE(in.stickLeftRest());
    EXPECT_TRUE(in.stickOffRest());

    // Coming back from -0.5 is a travel of 0.5, but ending at rest does not count as leaving it.
    stick(2, 0.f);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.stickTravel(), 0.5f);
    EXPECT_FALSE(in.stickLeftRest());
    EXPECT_FALSE(in.stickOffRest());
}

TEST(InputTest, CancelAllEndsHeldFingersAndTheMouseThisFrame) {
    engine::Input in;
    in.push({RawKind::TouchDown, 3, {10.f, 20.f}});
    in.push({RawKind::MouseDown, 0, {5.f, 6.f}});
    in.push({RawKind::TouchDown, 4, {1.f, 1.f}});
    in.beginFrame();
    // Finger 4 is lifted in the very frame that is cancelled below, which sets a finished touch
    // beside two held ones.
    in.push({RawKind::TouchUp, 4, {1.f, 1.f}});
    in.beginFrame();
    // Takes effect at once: the phases below are read without another beginFrame. A pause may come
    // when no further frame is about to start.
    in.cancelAll();
    ASSERT_EQ(in.touchCount(), 3);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);  // the mouse's finger
    EXPECT_EQ(in.touch(2).phase, TouchPhase::Ended);     // a lift already reported stays one
    EXPECT_FALSE(in.mouseButton());
    // The button layer hears the real lift as a lift and the two held ones as cancels.
    int ups = 0, cancels = 0;
    for (const auto& p : in.presses()) {
        ups += p.kind == engine::PointerPress::Kind::Up;
        cancels += p.kind == engine::PointerPress::Kind::Cancel;
    }
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(cancels, 2);
    // Finger 3 was dropped with the cancel, and a move for an unknown finger must not start a
    // touch.
    in.push({RawKind::TouchMove, 3, {50.f, 20.f}});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);  // late events of a cancelled finger are nobody's
}

TEST(InputTest, ADownAndUpBetweenTwoFramesIsSeenBeganThenEnded) {
    // The id is the one the touch is reported under. Both cases push 7, but the mouse's finger
    // must come out as kMouseFingerId.
    struct Case {
        RawKind down, up;
        int id;
    };
    for (const Case c :
         {Case{RawKind::TouchDown, RawKind::TouchUp, 7},
          Case{RawKind::MouseDown, RawKind::MouseUp, engine::Input::kMouseFingerId}}) {
        engine::Input in;
        in.push({c.down, 7, {10.f, 20.f}});
        in.push({c.up, 7, {12.f, 20.f}});
        in.push({RawKind::TouchDown, 8, {30.f, 30.f}});  // after the lift: waits with it
        in.beginFrame();
        // Finger 8 is missing here although its down was pushed. Once a lift is held back, what
        // follows it is held back too, so events keep their order.
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).fingerId, c.id);
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
        in.beginFrame();
        ASSERT_EQ(in.touchCount(), 2);
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
        // The lift's own position arrives with the lift: 12, not the 10 where the finger went
        // down.
        EXPECT_EQ(in.touch(0).position.x, 12.f);
        EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
        in.beginFrame();
        // Finger 8 was never lifted, so it is the one that remains.
        EXPECT_EQ(in.touchCount(), 1);
    }
}

// Two overlapping buttons on two canvases. The low one is 20 wide about the origin and spans x
// from -10 to 10; the high one is 10 wide about x = 5 and spans 0 to 10. A tap at x = 6 is
// therefore over both, and one at -5 or -8 over the low one alone.
struct ButtonTest : ::testing::Test {
    ButtonTest() : e(quietConfig({540, 1080, 160.f})) {
        engine::Log::setEcho(false);
        e.registerScene("S", [this](engine::Scene& s) {
            s.createObject("cam").addComponent<engine::Camera>().orthographicSize = 63.f;
            engine::GameObject& back = s.createObject("back");
            back.addComponent<engine::Canvas>().sortingOrder = 0;
            auto& low = back.addChild("low").addComponent<engine::Button>();
            low.size = {20.f, 20.f};
            low.bind("Low.Click", [this] { ++lowClicks; });
            engine::GameObject& front = s.createObject("front");
            front.addComponent<engine::Canvas>().sortingOrder = 5;
            engine::GameObject& h = front.addChild("high");
            h.transform().setLocalPosition({5.f, 0.f, 0.f});
            high = &h.addComponent<engine::Button>();
            high->size = {10.f, 10.f};
            high->bind("High.Click", [this] { ++highClicks; });
        });
        e.scenes().loadNow("S");
    }
    // Raw events carry screen pixels, while the tests think in world units. It needs the loaded
    // scene, whose camera does the conversion.
    engine::Vec2 px(float x, float y) { return e.mainCamera()->worldToScreen({x, y, 0.f}); }
    // Runs two frames, one for the down and one for the lift. Events queued before the call are
    // taken in the first of them.
    void tap(engine::Vec2 down, engine::Vec2 up) {
        e.input().push({RawKind::TouchDown, 1, down});
        e.frame(1.f / 60.f);
        e.input().push({RawKind::TouchUp, 1, up});
        e.frame(1.f / 60.f);
    }
    engine::Engine e;
    // Set when the scene is built, at the end of the constructor.
    engine::Button* high = nullptr;
    int lowClicks = 0, highClicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOnTheSameTopmostButtonClicks) {
    tap(px(6.f, 0.f), px(6.f, 1.f));  // both buttons under the finger: the front one wins
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    tap(px(-5.f, 0.f), px(-5.f, 0.f));
    EXPECT_EQ(lowClicks, 1);
}

// The down and the lift come in one frame, but the lift waits for the next, so the click needs the
// second frame to happen.
TEST_F(ButtonTest, AQuickTapClicksOnceAndACancelledPressNever) {
    e.input().push({RawKind::TouchDown, 1, px(6.f, 0.f)});
    e.input().push({RawKind::TouchUp, 1, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    e.frame(1.f / 60.f);
    EXPECT_EQ(highClicks, 1);

    e.input().push({RawKind::TouchDown, 2, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    e.input().cancelAll();  // the app paused with the finger on the button
    e.frame(1.f / 60.f);
    // Finger 3 never went down, so its cancel has nothing to end. Finger 4 then goes down and is
    // cancelled on the same button, which must not pass for a release there. The count stays at
    // the 1 of the quick tap.
    e.input().push({RawKind::TouchCancel, 3, px(6.f, 0.f)});
    e.input().push({RawKind::TouchDown, 4, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    e.input().push({RawKind::TouchCancel, 4, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    EXPECT_EQ(highClicks, 1);
}

TEST_F(ButtonTest, ReleaseElsewhereOrHiddenButtonDoesNothing) {
    tap(px(6.f, 0.f), px(-8.f, 0.f));  // slid off onto another button
    // The sum covers both ways to go wrong: a click on the button left behind, and one on the
    // button the finger was merely lifted over.
    EXPECT_EQ(highClicks + lowClicks, 0);
    high->gameObject().setActive(false);
    EXPECT_EQ(e.findButton("High.Click"), nullptr);
    tap(px(6.f, 0.f), px(6.f, 0.f));
    EXPECT_EQ(highClicks, 0);
    EXPECT_EQ(lowClicks, 1);  // the one below now takes it
    EXPECT_NE(e.findButton("Low.Click"), nullptr);
}

TEST_F(ButtonTest, AHolderTakesEveryTouchKeyAndClickUntilItLetsGo) {
    engine::GameObject& layer = e.scenes().current()->createObject("layer");
    layer.addComponent<engine::Canvas>().sortingOrder = -10;  // drawn low: holding is not order
    auto& own = layer.addChild("own").addComponent<engine::Button>();
    own.size = {4.f, 4.f};
    // Four wide about x = -20, it spans -22 to -18, clear of the low button's edge at -10, so a
    // tap there can click nothing else.
    own.gameObject().transform().setLocalPosition({-20.f, 0.f, 0.f});
    int ownClicks = 0;
    own.bind("Own.Click", [&] { ++ownClicks; });

    e.input().hold(layer);
    e.input().push({RawKind::Back, 0, {}});
    e.input().push({RawKind::MouseDown, 0, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    // While a layer holds the input, the ordinary readings are empty and the same events show in
    // the held ones, which the layer itself reads.
    EXPECT_EQ(e.input().touchCount(), 0);
    EXPECT_FALSE(e.input().backPressed());
    EXPECT_FALSE(e.input().mouseButton());
    EXPECT_TRUE(e.input().heldBackPressed());
    EXPECT_EQ(e.input().heldTouches().size(), 1u);
    // Ends the mouse's press before the tap. It went down and up over the high button, so the zero
    // clicks below cover the mouse as well as the finger.
    e.input().push({RawKind::MouseUp, 0, px(6.f, 0.f)});
    e.frame(1.f / 60.f);
    tap(px(-20.f, 0.f), px(-20.f, 0.f));
    EXPECT_EQ(highClicks + lowClicks, 0);
    EXPECT_EQ(ownClicks, 1);

    e.input().release(own.gameObject());  // not the holder: changes nothing
    EXPECT_EQ(e.input().holder(), &layer);
    layer.destroy();  // going without letting go still lets go
    e.frame(1.f / 60.f);
    EXPECT_EQ(e.input().holder(), nullptr);
    tap(px(6.f, 0.f), px(6.f, 0.f));
    EXPECT_EQ(highClicks, 1);
}

// A full-screen layer that closes on the back key it holds, and what lies under it.
class ClosingLayer : public engine::Behaviour {
public:
    // The order is a parameter so that one test can run the layer both early and late in the
    // frame's updates.
    explicit ClosingLayer(int order) : order_(order) {}
    const char* typeName() const override { return "ClosingLayer"; }
    int executionOrder() const override { return order_; }
    void onUpdate() override {
        // Asks for the holder first: once it has let go, the layer must not act on a back key that
        // is no longer its own.
        if (engine().input().holder() == &gameObject() && engine().input().heldBackPressed()) {
            engine().input().release(gameObject());
        }
    }

private:
    int order_;
};
// Stands for the game under a layer: it knows nothing of holders and reads the ordinary input. The
// counts add up over its whole life, so a check also covers the frames before it.
class Under : public engine::Behaviour {
public:
    const char* typeName() const override { return "Under"; }
    void onUpdate() override {
        const engine::Input& in = engine().input();
        backs += in.backPressed() ? 1 : 0;
        keys += in.keyPresses(engine::Key::Confirm);
        touches += in.touchCount();
    }
    int backs = 0, keys = 0, touches = 0;
};

// The layer lets go in the middle of a frame's updates. If that opened the input at once, a
// behaviour updated after the layer would act on the same back key that closed it, and one updated
// before would not.
TEST_F(ButtonTest, WhatALayerHeldInAFrameIsSpentWhicheverBehaviourReadsFirst) {
    for (int layerOrder : {-10, 10}) {
        SCOPED_TRACE(layerOrder);
        auto& under = e.scenes().current()->createObject("under").addComponent<Under>();
        engine::GameObject& layer = e.scenes().current()->createObject("layer");
        layer.addComponent<ClosingLayer>(layerOrder);
        e.input().hold(layer);
        e.input().push({RawKind::Back, 0, {}});
        e.input().push({RawKind::KeyPress, 0, {}, engine::Key::Confirm});
        e.input().push({RawKind::TouchDown, 2, px(6.f, 0.f)});
        e.frame(1.f / 60.f);
        EXPECT_EQ(e.input().holder(), nullptr);  // closed by the back key
        EXPECT_EQ(under.backs + under.keys + under.touches, 0);
        // The finger put down on the layer clicks nothing under it once lifted.
        e.input().push({RawKind::TouchUp, 2, px(6.f, 0.f)});
        e.frame(1.f / 60.f);
        EXPECT_EQ(highClicks, 0);
        // From the next frame on everything reaches it again.
        e.input().push({RawKind::Back, 0, {}});
        e.frame(1.f / 60.f);
        EXPECT_EQ(under.backs, 1);
        tap(px(6.f, 0.f), px(6.f, 0.f));
        EXPECT_EQ(highClicks, 1);
        // Both rounds share the fixture, so the count is cleared and the objects destroyed. The
        // frame after that lets the destruction take place before the next round makes its own
        // pair.
        highClicks = 0;
        under.gameObject().destroy();
        layer.destroy();
        e.frame(1.f / 60.f);
    }
}

TEST_F(ButtonTest, AFingerLiftedOrCancelledOverALayerIsLiftedForEveryone) {
    engine::GameObject& layer = e.scenes().current()->createObject("layer");
    // Fingers 1 and 2 go down before the layer holds, so readers under it have seen them begin and
    // would wait forever for a lift that was hidden.
    e.input().push({RawKind::TouchDown, 1, px(-20.f, 0.f)});
    e.input().push({RawKind::TouchDown, 2, px(-20.f, 5.f)});
    e.frame(1.f / 60.f);
    e.input().hold(layer);
    e.input().push({RawKind::TouchMove, 1, px(-22.f, 0.f)});
    e.input().push({RawKind::TouchDown, 3, px(0.f, 0.f)});  // begun on the layer: its own
    e.frame(1.f / 60.f);
    EXPECT_EQ(e.input().touchCount(), 0);
    EXPECT_EQ(e.input().heldTouches().size(), 3u);

    e.input().push({RawKind::TouchUp, 1, px(-22.f, 0.f)});
    e.input().push({RawKind::TouchUp, 3, px(0.f, 0.f)});
    e.frame(1.f / 60.f);
    // The lifts of fingers 1 and 3 are let through, 3 included although it began on the layer.
    // Finger 2 is still down and stays hidden, so index 1 is finger 3.
    ASSERT_EQ(e.input().touchCount(), 2);
    EXPECT_EQ(e.input().touch(0).fingerId, 1);
    EXPECT_EQ(e.input().touch(0).phase, TouchPhase::Ended);
    // The lift carries the place the finger really reached, -22, though the move there from -20
    // was hidden.
    EXPECT_FLOAT_EQ(e.input().touch(0).position.x, px(-22.f, 0.f).x);
    EXPECT_EQ(e.input().touch(1).fingerId, 3);
    EXPECT_FALSE(e.input().mouseButton());

    e.input().cancelAll();  // a pause over the layer: the finger still down goes too
    // Finger 2 joins the list between the others, in the order the fingers went down. Finger 3 had
    // already lifted this frame and keeps Ended.
    ASSERT_EQ(e.input().touchCount(), 3);
    EXPECT_EQ(e.input().touch(1).fingerId, 2);
    EXPECT_EQ(e.input().touch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(e.input().touch(2).phase, TouchPhase::Ended);
}

// Each call notes the frame count at the moment it runs, which shows both the order and the frame.
TEST(EnginePostTest, PostedWorkRunsBeforeTheNextFrameInOrder) {
    engine::Engine e(quietConfig());
    std::vector<std::string> calls;
    e.post([&] {
        calls.push_back("a" + std::to_string(e.time().frameCount));
        // Work posted from posted work waits for the next frame. Were it run in the same round,
        // work that posts itself again would never let the frame begin.
        e.post([&] { calls.push_back("c" + std::to_string(e.time().frameCount)); });
    });
    e.post([&] { calls.push_back("b" + std::to_string(e.time().frameCount)); });
    EXPECT_TRUE(calls.empty());
    e.frame(1.f / 60.f);
    e.frame(1.f / 60.f);
    // Run before the frame counts itself: between frames 0 and 1, then 1 and 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "c1"}));
}

TEST_F(ButtonTest, AHolderAlsoTakesKeysAndSticksWhoseTravelResumesWithoutAJump) {
    engine::GameObject& layer = e.scenes().current()->createObject("layer");
    // Pushes a reading and runs a frame, so a key queued before the call falls into the same
    // frame.
    auto stick = [&](float v) {
        engine::RawInput ev{RawKind::Stick, 1, {}};
        ev.value = v;
        e.input().push(ev);
        e.frame(1.f / 60.f);
    };
    e.input().hold(layer);
    e.input().push({RawKind::KeyPress, 0, {}, engine::Key::Confirm});
    stick(-1.f);
    EXPECT_EQ(e.input().keyPresses(engine::Key::Confirm), 0);
    // The stick really moved to -1; the holder hides the reading, but the position is still
    // followed.
    EXPECT_EQ(e.input().stickTravel(), 0.f);
    EXPECT_FALSE(e.input().stickOffRest());
    e.input().release(layer);
    // Back at rest: the way back from where it really was, not from its rest.
    stick(0.f);
    // From -1 to 0 is a travel of 1. Had the position not been followed under the layer, it would
    // count as 0.
    EXPECT_FLOAT_EQ(e.input().stickTravel(), 1.f);
    EXPECT_FALSE(e.input().stickLeftRest());
}

// What one frame leaves to the next, put into a fresh Input, makes the same frames from then on:
// a finger held, the mouse button held, a stick off its rest, a lift that waits a frame.
TEST(InputTest, CarriedStatePutBackMakesTheSameFrames) {
    // Two frames leave this input in the middle of everything: finger 5 and the mouse held, the
    // stick at 0.5, and finger 6's lift waiting.
    engine::Input a;
    a.push({RawKind::TouchDown, 5, {10.f, 10.f}});
    a.push({RawKind::MouseDown, 0, {50.f, 60.f}});
    a.beginFrame();
    engine::RawInput stick{RawKind::Stick, 0, {}};
    stick.value = 0.5f;
    a.push(stick);
    a.push({RawKind::TouchMove, 5, {12.f, 10.f}});
    a.push({RawKind::TouchDown, 6, {1.f, 2.f}});
    a.push({RawKind::TouchUp, 6, {1.f, 2.f}});  // waits: finger 6 began in this frame
    a.beginFrame();
    a.push({RawKind::TouchMove, 5, {14.f, 11.f}});  // pushed before the hand-over

    engine::Input b;
    b.restore(a.carried());
    // The move is pushed again because the carried state leaves out what came since the last
    // frame: one event waits, finger 6's lift, though a holds the move in its queue too.
    b.push({RawKind::TouchMove, 5, {14.f, 11.f}});
    ASSERT_EQ(a.carried().waiting.size(), 1u);
    // The empty first frame plays out the waiting lift and the queued move alone. Then finger 5
    // lifts while the mouse moves, the mouse is released, and the last frame shows the ended
    // touches gone.
    const std::vector<std::vector<engine::RawInput>> later = {
        {},
        {{RawKind::TouchUp, 5, {14.f, 12.f}}, {RawKind::MouseMove, 0, {70.f, 60.f}}},
        {{RawKind::MouseUp, 0, {70.f, 60.f}}},
        {},
    };
    for (const auto& events : later) {
        for (const auto& e : events) {
            a.push(e);
            b.push(e);
        }
        a.beginFrame();
        b.beginFrame();
        // Must stop the test on a mismatch, since the loop below reads both inputs by the first
        // one's count.
        ASSERT_EQ(a.touchCount(), b.touchCount());
        for (int i = 0; i < a.touchCount(); ++i) {
            EXPECT_EQ(a.touch(i).fingerId, b.touch(i).fingerId);
            EXPECT_EQ(a.touch(i).phase, b.touch(i).phase);
            EXPECT_EQ(a.touch(i).position, b.touch(i).position);
            EXPECT_EQ(a.touch(i).deltaPosition, b.touch(i).deltaPosition);
        }
        EXPECT_EQ(a.mouseButton(), b.mouseButton());
        EXPECT_EQ(a.mouseButtonUp(), b.mouseButtonUp());
        EXPECT_EQ(a.mousePosition(), b.mousePosition());
        // No stick event comes in these frames, so this holds only if the stick's value was
        // carried over.
        EXPECT_EQ(a.stickOffRest(), b.stickOffRest());
        EXPECT_EQ(a.presses().size(), b.presses().size());
    }
}

// A recorder notes each frame's own pushes: not what waited from the frame before.
TEST(InputTest, FramePushesAreWhatCameSinceTheLastFrame) {
    engine::Input in;
    in.push({RawKind::TouchDown, 1, {0.f, 0.f}});
    in.push({RawKind::TouchUp, 1, {0.f, 0.f}});
    in.beginFrame();
    // Both count here, although the lift is not acted on until the next frame: a push belongs to
    // the frame it came in.
    EXPECT_EQ(in.framePushes().size(), 2u);
    in.push({RawKind::Back});
    in.beginFrame();
    // The waiting lift is played in this frame as well, but listing it again would make a replay
    // push it twice.
    ASSERT_EQ(in.framePushes().size(), 1u);
    EXPECT_EQ(in.framePushes()[0].kind, RawKind::Back);
    EXPECT_FALSE(in.canceledThisFrame());
    // The flag rises at once and lasts until the next frame begins. The cancel does not appear
    // among the pushes, so a recorder has to note it from this flag.
    in.cancelAll();
    EXPECT_TRUE(in.canceledThisFrame());
    in.beginFrame();
    EXPECT_TRUE(in.framePushes().empty());
    EXPECT_FALSE(in.canceledThisFrame());
}

}  // namespace
