// The alien's looks: pictures and tint of the selected alien, the blink, the gaze towards the
// middle of the plank, the burnt look with its smoke, and the pause.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/Game/AlienScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;

// An alien on its own, built as the play scene builds it (the platform's two children first, then
// its looks), with the game state, the controller and the camera; its body floats where it is put.
class AlienWorld {
public:
    explicit AlienWorld(int quel = 0, float x = 0.f) : engine(quietConfig()) {
        engine::Log::setEcho(false);
        engine.platform().setDataPath(data.path);
        writeSave(data.path, aliensSave(firstAliens(Variables::combienAliens), quel));
        engine.registerScene("AlienTest", [this, x](engine::Scene& s) {
            Scenes::buildKeptObjects(s);
            controler = &Scenes::object(s, nullptr, "GameControler").addComponent<GameControler>();
            GameSceneRefs refs;
            buildCameraAndBackdrop(s, refs);
            alienObject = &Scenes::object(s, nullptr, "Alien", {x, 0.f, 0.f});
            alienObject->addComponent<engine::Rigidbody>().setGravityScale(0.f);
            Scenes::object(s, alienObject, "PointAttache");
            Scenes::object(s, alienObject, "Contact");
            buildAlienLooks(*alienObject, refs);
            alien = refs.alienScript;
            controler->alienScript = alien;
        });
        engine.scenes().loadNow("AlienTest");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
    }
    engine::GameObject& child(int i) { return *alienObject->child(i); }
    engine::SpriteRenderer& renderer(int i) {
        return *child(i).getComponent<engine::SpriteRenderer>();
    }
    std::string picture(int i) { return renderer(i).spriteName(); }
    nlohmann::json field(const char* name) {
        engine::Fields f;
        alien->describe(f);
        return f.json()[name];
    }
    // What the eyelids show: "" while hidden, else the phase letter.
    std::string lids() {
        if (!child(AlienScript::kPaupieres).activeSelf()) return "";
        const std::string p = picture(AlienScript::kPaupieres);
        return p.substr(p.size() - 1);
    }
    float cameraY() { return engine.mainCamera()->transform().position().y; }

    TempDir data;
    engine::Engine engine;
    GameControler* controler = nullptr;
    AlienScript* alien = nullptr;
    engine::GameObject* alienObject = nullptr;
};

void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(AlienScriptTest, ChildrenFollowTheLayoutWithThePlatformsInBetween) {
    AlienWorld w;
    const char* names[] = {"Body", "Eyes", "Paupieres", "PointAttache", "Contact", "Smoke"};
    ASSERT_EQ(w.alienObject->childCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.child(i).name(), names[i]) << i;
    EXPECT_FALSE(w.child(AlienScript::kSmoke).activeSelf());
    EXPECT_EQ(w.field("spritesSmoke").size(), 8u);
    EXPECT_EQ(w.field("spritesSmoke")[7], "Fumee7");
}

TEST(AlienScriptTest, ShowsTheSelectedShapeInTheTintOfItsBlock) {
    struct Case {
        int quel;
        const char* shape;
        Color tint;
    } cases[] = {
        {0, "0", {0.6f, 0.843137f, 0.043137f, 1.f}},
        {30, "6", {1.f, 0.788235f, 0.054902f, 1.f}},
        {71, "23", {0.368627f, 0.682353f, 1.f, 1.f}},
        {72, "0", {1.f, 0.509804f, 0.666667f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quel);
        AlienWorld w(c.quel);
        w.frames(1);
        EXPECT_EQ(w.picture(AlienScript::kBody), std::string("Alien") + c.shape);
        EXPECT_EQ(w.picture(AlienScript::kEyes), std::string("Eyes") + c.shape + "-Centre");
        EXPECT_EQ(w.picture(AlienScript::kPaupieres), std::string("Paupieres") + c.shape + "-A");
        expectColor(w.renderer(AlienScript::kBody).color, c.tint);
        expectColor(w.renderer(AlienScript::kPaupieres).color, c.tint);
        expectColor(w.renderer(AlienScript::kEyes).color, {1.f, 1.f, 1.f, 1.f});
        EXPECT_FALSE(w.child(AlienScript::kPaupieres).activeSelf());
        EXPECT_TRUE(w.renderer(AlienScript::kSmoke).flipY);
    }
}

// The eyelids frame by frame, from the scene's first frame.
std::vector<std::string> lidsTrace(AlienWorld& w, int frames) {
    std::vector<std::string> trace;
    for (int i = 0; i < frames; ++i) {
        w.frames(1);
        trace.push_back(w.lids());
    }
    return trace;
}

// Runs of equal values: (value, length).
std::vector<std::pair<std::string, int>> runs(const std::vector<std::string>& trace) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& v : trace) {
        if (out.empty() || out.back().first != v) out.push_back({v, 0});
        ++out.back().second;
    }
    return out;
}

TEST(AlienScriptTest, FirstBlinkAfterOneSecondThenEveryThreeAfterTheLast) {
    AlienWorld w;
    const auto r = runs(lidsTrace(w, 60 + 10 + 180 + 10 + 5));
    // Hidden, A B C B A two frames each (at least 0.02 s), hidden 3 s, the same blink again.
    ASSERT_GE(r.size(), 12u);
    EXPECT_EQ(r[0].first, "");
    EXPECT_NEAR(r[0].second, 60, 1);  // the timer starts at 2 of 3 seconds
    const char* blink[] = {"A", "B", "C", "B", "A"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[1 + i].first, blink[i]) << i;
        EXPECT_EQ(r[1 + i].second, 2) << i;
        EXPECT_EQ(r[7 + i].first, blink[i]) << i;
    }
    EXPECT_EQ(r[6].first, "");
    EXPECT_NEAR(r[6].second, 180, 1);
}

TEST(AlienScriptTest, PauseHoldsTheBlinkWhereItIsAndFreezesTheBody) {
    AlienWorld w;
    w.frames(65);  // into the first blink
    const std::string before = w.lids();
    const auto timer = w.field("paupieresTime");
    const auto step = w.field("quelleImagePaupieres");
    ASSERT_NE(before, "");
    w.controler->StartPause();
    EXPECT_EQ(w.alienObject->getComponent<engine::Rigidbody>()->bodyType(),
              engine::Rigidbody::BodyType::Static);
    w.frames(200);
    EXPECT_EQ(w.lids(), before);
    EXPECT_EQ(w.field("paupieresTime"), timer);
    EXPECT_EQ(w.field("quelleImagePaupieres"), step);
    w.controler->EndPause();
    EXPECT_EQ(w.alienObject->getComponent<engine::Rigidbody>()->bodyType(),
              engine::Rigidbody::BodyType::Dynamic);
    w.frames(12);
    EXPECT_EQ(w.lids(), "");  // the blink finished after the pause
}

// Frames until the eyes show this orientation (or -1 within the limit).
int framesUntilEyes(AlienWorld& w, const std::string& orientation, int limit) {
    for (int i = 1; i <= limit; ++i) {
        w.frames(1);
        const std::string p = w.picture(AlienScript::kEyes);
        if (p.size() >= orientation.size() &&
            p.compare(p.size() - orientation.size(), orientation.size(), orientation) == 0) {
            return i;
        }
    }
    return -1;
}

TEST(AlienScriptTest, EyesTurnTowardsTheMiddleAfterHalfASecond) {
    struct Case {
        float x;
        const char* orientation;
    } cases[] = {{-12.f, "-Droite"}, {-9.5f, "-Droite"}, {12.f, "-Gauche"}, {9.5f, "-Gauche"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        AlienWorld w(0, c.x);
        const int at = framesUntilEyes(w, c.orientation, 60);
        EXPECT_GE(at, 30);
        EXPECT_LE(at, 31);
        // It keeps looking that way while it stays there.
        EXPECT_EQ(framesUntilEyes(w, "-Centre", 120), -1);
    }
    // Within 9 of the middle the eyes look ahead from the start and stay so.
    for (float x : {-9.f, 0.f, 9.f}) {
        AlienWorld w(0, x);
        EXPECT_EQ(framesUntilEyes(w, "-Droite", 90), -1) << x;
        EXPECT_EQ(w.picture(AlienScript::kEyes), "Eyes0-Centre") << x;
    }
}

TEST(AlienScriptTest, GazeChangesAtMostEveryHalfSecond) {
    AlienWorld w(5, -12.f);
    ASSERT_GT(framesUntilEyes(w, "-Droite", 60), 0);
    w.frames(18);  // 0.3 s after the change it crosses to the right end
    w.alienObject->transform().setPosition({12.f, 0.f, 0.f});
    const int at = framesUntilEyes(w, "-Gauche", 60);
    EXPECT_GE(at, 12);  // 0.5 s after the previous change, not 0.5 s after the move
    EXPECT_LE(at, 13);
    EXPECT_EQ(w.picture(AlienScript::kEyes), "Eyes5-Gauche");
}

TEST(AlienScriptTest, FireBlackensTheAlienSmokesAboveItAndKeepsTheEyesAhead) {
    AlienWorld w(30, -12.f);
    w.frames(40);
    ASSERT_EQ(w.picture(AlienScript::kEyes), "Eyes6-Droite");
    w.alien->ToucheFeu();
    w.controler->GameOver();
    const Color black{0.f, 0.f, 0.f, 1.f};
    expectColor(w.renderer(AlienScript::kBody).color, black);
    expectColor(w.renderer(AlienScript::kPaupieres).color, black);
    expectColor(w.renderer(AlienScript::kEyes).color, {1.f, 1.f, 1.f, 1.f});
    EXPECT_EQ(w.picture(AlienScript::kEyes), "Eyes6-Centre");
    engine::GameObject& smoke = w.child(AlienScript::kSmoke);
    ASSERT_TRUE(smoke.activeSelf());
    EXPECT_EQ(smoke.transform().position(), (engine::Vec3{-12.f, 13.f, 0.f}));
    EXPECT_EQ(smoke.transform().rotation(), 0.f);
    EXPECT_FALSE(w.renderer(AlienScript::kSmoke).flipY);
    EXPECT_FLOAT_EQ(w.cameraY(), -4.f);

    // The smoke runs through its eight pictures, one every 0.1 s; the eyes stay ahead; the black
    // eyelids go on blinking.
    std::vector<std::string> trace;
    bool blinked = false;
    for (int i = 0; i < 240; ++i) {
        w.frames(1);
        trace.push_back(w.picture(AlienScript::kSmoke));
        blinked = blinked || w.lids() != "";
        ASSERT_EQ(w.picture(AlienScript::kEyes), "Eyes6-Centre");
    }
    EXPECT_TRUE(blinked);
    expectColor(w.renderer(AlienScript::kPaupieres).color, black);
    const auto r = runs(trace);
    ASSERT_GE(r.size(), 20u);
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        EXPECT_EQ(r[i].first, "Fumee" + std::to_string((i + 1) % 8)) << i;
        EXPECT_GE(r[i].second, 6) << i;
        EXPECT_LE(r[i].second, 7) << i;
    }
}

TEST(AlienScriptTest, SmokeOfATiltedAlienTurnsOverToStandUpright) {
    AlienWorld w(0, 4.f);
    w.frames(1);
    w.alienObject->transform().setRotation(-30.f);
    w.alien->ToucheFeu();
    engine::GameObject& smoke = w.child(AlienScript::kSmoke);
    EXPECT_FLOAT_EQ(smoke.transform().rotation(), 180.f);
    EXPECT_TRUE(w.renderer(AlienScript::kSmoke).flipY);
    EXPECT_NEAR(smoke.transform().position().x, 4.f, 1e-4f);
    EXPECT_NEAR(smoke.transform().position().y, 13.f, 1e-4f);
}

}  // namespace
