// Touch steering in the real play scene (1080 x 2160 at 420 dpi: 63 x 126 units, 17.14 pixels
// per unit): inches of horizontal travel to degrees, the control zone and its edges, starting and
// resuming on finger-down, the leading finger among several, the mouse as a finger, and the
// desktop's keys and a controller's stick as drags.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "Scripts/Game/CameraScript.h"
#include "Scripts/Game/ControlButtonsScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PlateformeScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using engine::RawKind;
using nlohmann::json;

constexpr float kDpi = 420.f;
constexpr float kHalfInch = kDpi / 2.f;

class ControlButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open(bool waitForCurtain = true) {
        w.reset();
        w = std::make_unique<GameWorld>();
        if (waitForCurtain) {
            ASSERT_TRUE(w->openPlayScene());
        } else {
            for (int i = 0; i < 600 && !controlsStarted(); ++i) w->frames(1);
            ASSERT_TRUE(controlsStarted());
        }
        platform = w->scene().find("Plateforme")->getComponent<PlateformeScript>();
        controls = w->scene().find("ControlButtons")->getComponent<ControlButtonsScript>();
    }
    bool controlsStarted() {
        if (w->scene().name() != "GameScene") return false;
        engine::GameObject* o = w->scene().find("ControlButtons");
        return o && o->getComponent<ControlButtonsScript>()->started();
    }

    // Pixels of a world point, through the camera at rest.
    engine::Vec2 px(float x, float y) const {
        return w->scene().mainCamera()->worldToScreen({x, y, 0.f});
    }
    // One event on its own frame.
    void touch(RawKind kind, int id, engine::Vec2 p) {
        w->touch(kind, id, p.x, p.y);
        w->frames(1);
    }
    // Moves a finger sideways by dx pixels in n equal steps, one per frame.
    engine::Vec2 drag(int id, engine::Vec2 from, float dx, int n = 1,
                      RawKind kind = RawKind::TouchMove) {
        for (int i = 1; i <= n; ++i) touch(kind, id, {from.x + dx * i / n, from.y});
        return {from.x + dx, from.y};
    }
    // Key presses, or the stick moved to a place, all in one frame.
    void key(engine::Key k, int presses = 1) {
        for (int i = 0; i < presses; ++i) w->engine.input().push({RawKind::KeyPress, 0, {}, k});
        w->frames(1);
    }
    void stick(float value, int controller = 0) {
        engine::RawInput e{RawKind::Stick, controller, {}};
        e.value = value;
        w->engine.input().push(e);
        w->frames(1);
    }
    float target() const { return fieldsOf(*platform)["rotation"].get<float>(); }
    json state() const { return fieldsOf(*controls); }
    GameControler& controler() { return *GameControler::instance; }

    std::unique_ptr<GameWorld> w;
    PlateformeScript* platform = nullptr;
    ControlButtonsScript* controls = nullptr;
};

TEST_F(ControlButtonsTest, HalfAnInchLeftRaisesTheTargetByThirtyThenStopsAtFortyFive) {
    struct Case {
        const char* name;
        int moves;
        RawKind down, move;
        int id;
    };
    const Case cases[] = {
        {"one move", 1, RawKind::TouchDown, RawKind::TouchMove, 0},
        {"seven moves", 7, RawKind::TouchDown, RawKind::TouchMove, 3},
        {"the mouse", 5, RawKind::MouseDown, RawKind::MouseMove, engine::Input::kMouseFingerId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const engine::Vec2 start = px(10.f, -40.f);
        touch(c.down, c.id, start);
        // The first finger-down in the zone starts the game and steers with that finger.
        EXPECT_TRUE(controler().IsGameStarted());
        EXPECT_TRUE(state()["peutControler"]);
        EXPECT_EQ(state()["fingerId"], json::array({c.id}));
        const engine::Vec2 mid = drag(c.id, start, -kHalfInch, c.moves, c.move);
        EXPECT_NEAR(target(), 30.f, 1e-3f);
        EXPECT_NEAR(state()["calcul"].get<float>(), 0.5f / c.moves, 1e-5f);
        drag(c.id, mid, -kHalfInch, c.moves, c.move);
        EXPECT_EQ(target(), 45.f);
        // Back to the right by a sixth of an inch: off the bound by the full step.
        drag(c.id, {mid.x - kHalfInch, mid.y}, kDpi / 6.f, 1, c.move);
        EXPECT_NEAR(target(), 35.f, 1e-3f);
    }
}

TEST_F(ControlButtonsTest, ControlZoneIsTheBandBelowThePlatform) {
    struct Case {
        float x, y;
        bool inside;
    };
    // The platform stands at y = -20; the screen spans x -31.5..31.5 and y -63..63.
    const Case cases[] = {
        {0.f, -20.5f, true},  {0.f, -19.5f, false},   // the platform's height
        {0.f, -58.5f, true},  {0.f, -59.5f, false},   // 4 above the bottom edge
        {-27.f, -40.f, true}, {-28.f, -40.f, false},  // 4 in from the left edge
        {27.f, -40.f, true},  {28.f, -40.f, false},   // 4 in from the right edge
        {0.f, 10.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        open();
        const engine::Vec2 p = px(c.x, c.y);
        touch(RawKind::TouchDown, 0, p);
        drag(0, p, -60.f);
        EXPECT_EQ(controler().IsGameStarted(), c.inside);
        EXPECT_EQ(state()["peutControler"], c.inside);
        EXPECT_EQ(target() > 0.f, c.inside);
        // Lifting and putting it down in the zone again takes control: an outside leading finger
        // kept the others out only until it was lifted.
        touch(RawKind::TouchUp, 0, p);
        w->frames(1);
        touch(RawKind::TouchDown, 1, px(0.f, -40.f));
        EXPECT_TRUE(state()["peutControler"]);
    }
}

TEST_F(ControlButtonsTest, TheZoneMovesWithTheCamera) {
    // Just above the platform at rest; with the camera dropped by 2 the same pixel lies below it.
    const engine::Vec2 p = px(0.f, -19.f);
    w->scene().find("Main Camera")->getComponent<CameraScript>()->Shake();
    touch(RawKind::TouchDown, 0, p);
    EXPECT_TRUE(controler().IsGameStarted());
}

TEST_F(ControlButtonsTest, NothingStartsOrSteersBeforeTheCurtainHasOpenedOrWithOptionsOpen) {
    struct Case {
        const char* name;
        bool curtainOpen;
        bool options;
    };
    for (Case c : {Case{"curtain still closed", false, false}, Case{"options open", true, true}}) {
        SCOPED_TRACE(c.name);
        open(c.curtainOpen);
        ASSERT_EQ(controler().IsGameCanStart(), c.curtainOpen);
        if (c.options) controler().ClickOptionsButton();
        const engine::Vec2 p = px(0.f, -40.f);
        touch(RawKind::TouchDown, 0, p);
        drag(0, p, -100.f, 2);
        EXPECT_FALSE(controler().IsGameStarted());
        EXPECT_FALSE(state()["peutControler"]);
        EXPECT_EQ(state()["fingerId"], json::array({0}));  // only recorded
        EXPECT_EQ(target(), 0.f);
    }
}

TEST_F(ControlButtonsTest, OnlyTheLeadingFingerSteersAndTheNextTakesOverWithoutAJump) {
    const engine::Vec2 a = px(-10.f, -40.f), b = px(10.f, -40.f);
    touch(RawKind::TouchDown, 0, a);
    drag(0, a, -kDpi / 10.f);  // a tenth of an inch: 6 degrees
    ASSERT_NEAR(target(), 6.f, 1e-3f);

    touch(RawKind::TouchDown, 1, b);
    drag(1, b, -kHalfInch, 3);
    EXPECT_NEAR(target(), 6.f, 1e-3f);
    EXPECT_EQ(state()["fingerId"], json::array({0, 1}));

    touch(RawKind::TouchUp, 0, a);
    EXPECT_EQ(state()["fingerId"], json::array({1}));
    EXPECT_EQ(state()["vecPosDepart"], json::array({0.f, 0.f}));
    // The new leading finger's first movement only records where it is, the next one steers.
    const engine::Vec2 b2 = drag(1, {b.x - kHalfInch, b.y}, -kDpi / 5.f);
    EXPECT_NEAR(target(), 6.f, 1e-3f);
    drag(1, b2, -kDpi / 5.f);
    EXPECT_NEAR(target(), 18.f, 1e-3f);
}

TEST_F(ControlButtonsTest, AFrameWithoutTouchesClearsControlAHeldFingerKeepsIt) {
    const engine::Vec2 p = px(0.f, -40.f);
    touch(RawKind::TouchDown, 0, p);
    w->frames(30);  // held still
    EXPECT_TRUE(state()["peutControler"]);
    drag(0, p, -kDpi / 10.f);
    EXPECT_NEAR(target(), 6.f, 1e-3f);

    touch(RawKind::TouchUp, 0, p);  // the frame that reports the lift
    EXPECT_TRUE(state()["peutControler"]);
    w->frames(1);
    EXPECT_FALSE(state()["peutControler"]);
    EXPECT_EQ(state()["fingerId"], json::array());
}

TEST_F(ControlButtonsTest, AFingerDownInTheZoneEndsThePauseAndSteers) {
    const engine::Vec2 p = px(0.f, -40.f);
    touch(RawKind::TouchDown, 0, p);
    touch(RawKind::TouchUp, 0, p);
    w->frames(1);
    controler().StartPause();
    // Outside the zone (beside the plank, clear of the pause button) the pause holds.
    touch(RawKind::TouchDown, 1, px(20.f, -10.f));
    touch(RawKind::TouchUp, 1, px(20.f, -10.f));
    w->frames(1);
    ASSERT_TRUE(controler().IsGamePaused());

    touch(RawKind::TouchDown, 2, p);
    EXPECT_FALSE(controler().IsGamePaused());
    drag(2, p, -kDpi / 10.f);
    EXPECT_NEAR(target(), 6.f, 1e-3f);
}

TEST_F(ControlButtonsTest, AFingerHeldThroughAPauseOrFocusLossNeverBlocksSteering) {
    const engine::Vec2 p = px(0.f, -40.f);
    for (bool pause : {true, false}) {
        touch(RawKind::TouchDown, 0, p);
        ASSERT_EQ(state()["fingerId"], json::array({0})) << pause;
        // Its lift never comes: the system took the finger away.
        if (pause) {
            w->engine.setApplicationPaused(true);
            w->frames(1);
            w->engine.setApplicationPaused(false);
        } else {
            w->engine.cancelFingers();
        }
        w->frames(2);
        EXPECT_EQ(state()["fingerId"], json::array()) << pause;
        // A later finger steers at once, and the stale id's late events change nothing.
        const float before = target();
        touch(RawKind::TouchDown, 1, p);
        drag(1, p, -kDpi / 10.f);
        EXPECT_NEAR(target(), before + 6.f, 1e-3f) << pause;
        touch(RawKind::TouchMove, 0, {p.x - kHalfInch, p.y});
        EXPECT_NEAR(target(), before + 6.f, 1e-3f) << pause;
        touch(RawKind::TouchUp, 1, p);
        touch(RawKind::TouchUp, 0, p);
        w->frames(1);
    }
}

TEST_F(ControlButtonsTest, InputIsIgnoredOnceTheRunIsOver) {
    const engine::Vec2 p = px(0.f, -40.f);
    touch(RawKind::TouchDown, 0, p);
    controler().GameOver();
    drag(0, p, -kHalfInch);
    touch(RawKind::TouchDown, 1, px(10.f, -40.f));
    EXPECT_EQ(target(), 0.f);
    EXPECT_EQ(state()["fingerId"], json::array({0}));
}

TEST_F(ControlButtonsTest, KeysAndTheStickStartTheRunAndMoveTheTargetAsDragsWithinItsBounds) {
    using engine::Key;
    const struct Case {
        const char* name;
        std::function<void()> first, then;
        float afterFirst, afterThen;
    } cases[] = {
        {"left: fifteen degrees a press, as a drag to the left", [this] { key(Key::Left); },
         [this] { key(Key::Left, 3); }, 15.f, 45.f},
        {"right, held (repeats), stops at the other bound", [this] { key(Key::Right); },
         [this] {
             for (int i = 0; i < 6; ++i) key(Key::Right);
         },
         -15.f, -45.f},
        {"left and right in one frame cancel out",
         [this] {
             key(Key::Left);
             w->engine.input().push({RawKind::KeyPress, 0, {}, Key::Right});
         },
         [this] { key(Key::Left); }, 15.f, 15.f},
        {"the stick: half way right is a drag right of 22.5 degrees", [this] { stick(0.5f); },
         [this] { stick(1.f); }, -22.5f, -45.f},
        {"the stick back at rest takes back its travel", [this] { stick(-0.4f); },
         [this] { stick(0.f); }, 18.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_FALSE(controler().IsGameStarted());
        c.first();
        EXPECT_TRUE(controler().IsGameStarted());
        EXPECT_NEAR(target(), c.afterFirst, 1e-3f);
        c.then();
        EXPECT_NEAR(target(), c.afterThen, 1e-3f);
        // Their fingers are their own: the touches' control and list stay untouched.
        EXPECT_FALSE(state()["peutControler"]);
        EXPECT_EQ(state()["fingerId"], json::array());
    }
}

TEST_F(ControlButtonsTest, KeysAndTheStickKeepTheGuardsOfAFingerInTheZone) {
    using engine::Key;
    const struct Case {
        const char* name;
        std::function<void()> press;
    } presses[] = {
        {"confirm", [this] { key(Key::Confirm); }},
        {"left", [this] { key(Key::Left); }},
        {"the stick", [this] { stick(-0.6f); }},
    };
    for (const Case& c : presses) {
        SCOPED_TRACE(c.name);
        for (const char* when : {"curtain still closed", "options open"}) {
            SCOPED_TRACE(when);
            open(std::string(when) == "options open");
            if (controler().IsGameCanStart()) controler().ClickOptionsButton();
            c.press();
            if (c.name == std::string("the stick")) stick(-1.f);
            EXPECT_FALSE(controler().IsGameStarted());
            EXPECT_EQ(target(), 0.f);
        }
        // Paused, the press ends the pause (and a steering one steers).
        open();
        key(Key::Confirm);
        ASSERT_TRUE(controler().IsGameStarted());
        EXPECT_EQ(target(), 0.f);
        controler().StartPause();
        if (c.name == std::string("the stick")) stick(0.f);  // let go before the pause
        c.press();
        EXPECT_FALSE(controler().IsGamePaused());
        EXPECT_EQ(target() != 0.f, c.name != std::string("confirm"));
    }
}

TEST_F(ControlButtonsTest, AStickHeldThroughAPauseSteersBackWithoutEndingIt) {
    stick(0.8f);
    ASSERT_NEAR(target(), -36.f, 1e-3f);
    controler().StartPause();
    stick(0.f);
    EXPECT_TRUE(controler().IsGamePaused());
    EXPECT_NEAR(target(), 0.f, 1e-3f);
    // Two controllers: each one's travel counts, and the first to leave its rest takes control.
    controler().EndPause();
    stick(0.2f, 1);
    stick(-0.2f, 2);
    EXPECT_NEAR(target(), 0.f, 1e-3f);
    stick(0.f, 1);
    EXPECT_NEAR(target(), 9.f, 1e-3f);
}

}  // namespace
