// The flames of one floor: which are shown, their mirroring, the shared picture cycle and its
// pause, and what their triggers can touch.

#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/LevelsScript.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Row = LevelsScript::Row;

// The floors of the play scene with its controller, camera at the origin.
struct Floors {
    Floors() : engine(quietConfig()) {
        engine::Log::setEcho(false);
        // Seeded before the scene loads, because the floors draw from the one global generator and
        // a later seed would leave their first draws to chance.
        engine::Random::seed(5);
        engine.registerScene("Floors", [](engine::Scene& s) {
            Scenes::object(s, nullptr, "GameControler").addComponent<GameControler>();
            // A half height of 63 makes the screen 126 units high, which puts the lowest floor at
            // y = -54; the sensor test relies on that height.
            Scenes::camera(s, 63.f);
            GameSceneRefs refs;
            buildLevels(s, refs);
        });
        engine.scenes().loadNow("Floors");
        engine.frame(1.f / 60.f);
        levels = engine.scenes().current()->findByName("Levels")->getComponent<LevelsScript>();
    }
    // Takes the index of a level object, not a floor number. No floor leaves the screen in these
    // tests, so object 0 stays the lowest floor.
    LevelScript& flames(int object) {
        return *levels->gameObjectsLevels[static_cast<size_t>(object)]->getComponent<LevelScript>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
    }

    engine::Engine engine;
    // Borrowed from the loaded scene, so it is valid only as long as engine keeps that scene.
    LevelsScript* levels = nullptr;
};

// Reads what is really on screen. A free lane (0) and an untouched one (5) both come back as 0, so
// compare with rows of 0 and 1.
Row shown(const LevelScript& l) {
    Row r{};
    for (int j = 0; j < 4; ++j) r[j] = l.gameObjectsFlammes[j]->activeSelf() ? 1 : 0;
    return r;
}

TEST(LevelScriptTest, FlamesStandInTheirLanesOnTheFloor) {
    Floors w;
    LevelScript& l = w.flames(3);
    ASSERT_EQ(l.sprites.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l.sprites[i]->name(), "Flamme" + std::to_string(i));
    for (int j = 0; j < 4; ++j) {
        engine::GameObject& flame = *l.gameObjectsFlammes[j];
        // A flame's child index is its lane number, so children added ahead of the flames would
        // shift the lanes.
        EXPECT_EQ(&flame, l.gameObject().child(j));
        EXPECT_FLOAT_EQ(flame.transform().localPosition().x,
                        -23.625f + 15.75f * static_cast<float>(j));
        auto* trigger = flame.getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        // 11 units in a lane of 15.75 leave 4.75 between the triggers of neighbouring lanes.
        EXPECT_FLOAT_EQ(trigger->size().x, 11.f);
        EXPECT_EQ(l.spriteFlammes[j], flame.getComponent<engine::SpriteRenderer>());
    }
    EXPECT_EQ(l.gameObject().find("Floor")->getComponent<engine::SpriteRenderer>()->spriteName(),
              "Floor");
    auto* body = l.gameObject().getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::Rigidbody::BodyType::Kinematic);
}

TEST(LevelScriptTest, OnlyBurningLanesShowAndMirroringIsNeverUndone) {
    Floors w;
    LevelScript& l = w.flames(2);
    // Just the value 1 lights a lane; 0 and 5 both hide it.
    l.ActiveFlammes({0, 1, 5, 1});
    EXPECT_EQ(shown(l), (Row{0, 1, 0, 1}));
    std::array<bool, 4> flipped{};
    // At chance 1/2 per showing, a lane would stay unmirrored through 40 calls about once in
    // 10^12.
    for (int call = 0; call < 40; ++call) {
        l.ActiveFlammes({1, 1, 0, 5});
        ASSERT_EQ(shown(l), (Row{1, 1, 0, 0}));
        for (int j = 0; j < 4; ++j) {
            const bool now = l.spriteFlammes[j]->flipX;
            ASSERT_FALSE(flipped[j] && !now) << "lane " << j << " lost its mirroring";
            flipped[j] = now;
        }
    }
    // Shown flames were mirrored along the way (chance 1/2 per showing); hidden ones never.
    EXPECT_TRUE(flipped[0] && flipped[1]);
    l.ActiveFlammes({5, 5, 5, 5});
    EXPECT_EQ(shown(l), (Row{0, 0, 0, 0}));
}

TEST(LevelScriptTest, AllFlamesCycleTogetherAndStopDuringThePause) {
    Floors w;
    LevelScript& l = w.flames(0);  // shows lane 0 only: three hidden flames cycle too
    // Hidden flames are read too, so one that stopped cycling while inactive would be noticed.
    auto pictures = [&] {
        std::array<std::string, 4> p;
        for (int j = 0; j < 4; ++j) p[j] = l.spriteFlammes[j]->spriteName();
        return p;
    };
    auto expectShows = [&](const std::array<int, 4>& index) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(l.spriteFlammes[j]->spriteName(), "Flamme" + std::to_string(index[j]));
        }
    };
    w.frames(4);  // the first change, 0.06 s after launch
    // A copy that the test advances itself from here on, so later checks don't lean on the
    // script's own counter.
    std::array<int, 4> index = l.quelleImage;
    expectShows(index);
    // One picture every 0.06 s of real time: every fourth frame at 60 frames per second.
    int changes = 0;
    // Three frames last 0.05 s, too short for a change; four last 0.067 s. The excess is not
    // carried over: 40 frames hold 11 intervals of 0.06 s but give 10 changes.
    for (int frame = 0; frame < 40; ++frame) {
        const auto before = pictures();
        w.frames(1);
        if (pictures() == before) continue;
        ++changes;
        // Each flame keeps its own place in the cycle and all move by one, with picture 7 followed
        // by 0.
        for (int j = 0; j < 4; ++j) index[j] = (index[j] + 1) % 8;
        expectShows(index);
    }
    EXPECT_EQ(changes, 10);

    GameControler::instance->StartPause();
    const auto paused = pictures();
    // Half a second, long enough for eight changes if the pause did not hold them.
    w.frames(30);
    EXPECT_EQ(pictures(), paused);
    GameControler::instance->EndPause();
    w.frames(1);  // the pause outlasted the interval: the next picture comes at once
    // One step only: the pictures missed during the pause are not caught up.
    for (int j = 0; j < 4; ++j) index[j] = (index[j] + 1) % 8;
    expectShows(index);
}

// Counts the trigger contacts its object hears.
class ContactCounter : public engine::Behaviour {
public:
    const char* typeName() const override { return "ContactCounter"; }
    void onTriggerEnter(engine::Collider&) override { ++contacts; }
    int contacts = 0;
};

// Places a 2 x 2 box that counts its contacts. With sensor set it is a trigger filtered to the
// flames; otherwise it is a solid box with the default filter.
ContactCounter& probe(engine::Scene& scene, const std::string& name, engine::Vec2 at, bool sensor) {
    engine::GameObject& o = Scenes::object(scene, nullptr, name, {at.x, at.y, 0.f});
    auto& body = o.addComponent<engine::Rigidbody>();
    // Without this the probe would fall away from the flame while the frames run.
    body.setGravityScale(0.f);
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({2.f, 2.f});
    if (sensor) {
        box.setTrigger(true);
        box.setFilter(LevelScript::kFireSensorCategory, LevelScript::kFlameCategory);
    }
    return o.addComponent<ContactCounter>();
}

TEST(LevelScriptTest, FlamesAreSeenOnlyByTheFireSensor) {
    Floors w;
    engine::Scene& scene = *w.engine.scenes().current();
    // At start the lowest floor (y = -54) burns in lane 0 only.
    ASSERT_EQ(shown(w.flames(0)), (Row{1, 0, 0, 0}));
    const float flameY = -54.f + 7.f;
    ContactCounter& sensor = probe(scene, "Sensor", {-23.625f, flameY}, true);
    // Same place as the sensor, so only the trigger flag and filter can explain a different count.
    ContactCounter& body = probe(scene, "Body", {-23.625f, flameY}, false);
    ContactCounter& sensorOverHiddenFlame = probe(scene, "Beside", {-7.875f, flameY}, true);
    // Halfway between lanes 0 and 1. The probe spans -16.75 to -14.75, while lane 0's flame, 11
    // wide around -23.625, ends at -18.125.
    ContactCounter& sensorBetweenLanes = probe(scene, "Between", {-15.75f, flameY}, true);
    // No run has been started, so the floors stand still and the probes keep their places over the
    // lanes.
    w.frames(3);
    EXPECT_GE(sensor.contacts, 1);
    EXPECT_EQ(body.contacts, 0);
    EXPECT_EQ(sensorOverHiddenFlame.contacts, 0);
    EXPECT_EQ(sensorBetweenLanes.contacts, 0);
}

}  // namespace
