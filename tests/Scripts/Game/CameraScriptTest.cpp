// The camera in the real play scene: sized to the game height, dropped by a barrier ejection
// or a fire contact, shown fully dropped on the frame of the impact whichever behaviour caused
// it and whenever in the frame, and back at rest a fixed number of frames later.

#include <gtest/gtest.h>

#include <functional>

#include "GameWorld.h"
#include "Scripts/Game/CameraScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Runs an action once, from inside the next frame: in a physics step (where trigger contacts
// land) or in the frame calls, before or after every other behaviour.
class InFrame : public engine::Behaviour {
public:
    enum class When { FixedStep, FirstUpdate, LastUpdate };
    InFrame(When w, std::function<void()> a) : when(w), action(std::move(a)) {}
    const char* typeName() const override { return "InFrame"; }
    int executionOrder() const override {
        return when == When::FirstUpdate ? -10000 : (when == When::LastUpdate ? 10000 : 0);
    }
    void onFixedUpdate() override {
        if (when == When::FixedStep) run();
    }
    void onUpdate() override {
        if (when != When::FixedStep) run();
    }

private:
    void run() {
        if (action) std::exchange(action, nullptr)();
    }
    When when;
    std::function<void()> action;
};

struct CameraPlayTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(w.openPlayScene()); }
    CameraScript& camera() {
        return *w.scene().findByName("Main Camera")->getComponent<CameraScript>();
    }
    float y() { return w.engine.mainCamera()->transform().position().y; }
    // Runs one frame with the action inside it.
    void frameWith(InFrame::When when, std::function<void()> action) {
        w.scene().createObject("InFrame").addComponent<InFrame>(when, std::move(action));
        w.frames(1);
    }
    // Frames until the camera is at rest, checking that it stays below rest until then.
    int framesToRest() {
        for (int i = 1; i <= 100; ++i) {
            w.frames(1);
            if (y() == 0.f) return i;
            EXPECT_LT(y(), 0.f);
        }
        return -1;
    }
    GameWorld w;
};

TEST_F(CameraPlayTest, DropShowsInFullThenEasesBackInItsFrames) {
    using When = InFrame::When;
    struct Case {
        bool fire;
        When when;
        float depth;
        int frames;
    } cases[] = {
        {false, When::FirstUpdate, -2.f, 25}, {false, When::LastUpdate, -2.f, 25},
        {false, When::FixedStep, -2.f, 25},   {true, When::FixedStep, -4.f, 28},
        {true, When::FirstUpdate, -4.f, 28},  {true, When::LastUpdate, -4.f, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when) + (c.fire ? 10 : 0));
        frameWith(c.when, [&] { c.fire ? camera().ToucheFeu() : camera().Shake(); });
        EXPECT_EQ(y(), c.depth);
        EXPECT_EQ(w.engine.mainCamera()->transform().position().z, -10.f);
        EXPECT_EQ(framesToRest(), c.frames);
        EXPECT_EQ(w.engine.mainCamera()->transform().position(), (engine::Vec3{0.f, 0.f, -10.f}));
    }
}

TEST_F(CameraPlayTest, ANewDropRestartsFromItsOwnDepth) {
    frameWith(InFrame::When::FirstUpdate, [&] { camera().Shake(); });
    w.frames(5);
    EXPECT_GT(y(), -2.f);
    frameWith(InFrame::When::FixedStep, [&] { camera().ToucheFeu(); });
    EXPECT_EQ(y(), -4.f);
    EXPECT_EQ(framesToRest(), 28);
}

TEST_F(CameraPlayTest, BarrierEjectionAndFireJoltTheCameraThroughThePlatform) {
    GameControler& game = *GameControler::instance;
    ASSERT_NE(game.plateformeScript, nullptr);
    for (int i = 0; i < 9; ++i) Variables::instance->AugmenteScore();
    frameWith(InFrame::When::FirstUpdate, [&] { game.AugmenteScore(); });  // the tenth floor
    EXPECT_EQ(y(), -2.f);
    EXPECT_EQ(framesToRest(), 25);

    frameWith(InFrame::When::FixedStep, [&] { game.plateformeScript->GameOverFeu(); });
    EXPECT_EQ(y(), -4.f);
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_EQ(framesToRest(), 28);
}

TEST(CameraScriptTest, ShowsTheWholeGameHeight) {
    struct Case {
        int w, h;
        float halfHeight;
    } cases[] = {{1080, 2160, 63.f}, {900, 1950, 68.25f}, {900, 1600, 63.f}};
    for (const Case& c : cases) {
        GameWorld w({.width = c.w, .height = c.h});
        ASSERT_TRUE(w.openPlayScene());
        EXPECT_FLOAT_EQ(w.engine.mainCamera()->orthographicSize, c.halfHeight) << c.h;
        EXPECT_EQ(w.engine.mainCamera()->gameObject().tag(), "MainCamera");
    }
}

}  // namespace
