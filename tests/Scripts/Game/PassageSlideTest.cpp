// How far the plank carries the alien while one floor goes by. Where the passage moves, the floor
// two below stays as built high in the climb: the alien waits at rest in the old passage's lane
// while that floor's fire comes down on it, every other lane of it burning; the floor between is
// open only between the two lanes, and the floor of the new passage and the one above it only in
// the new lane. Moves of one or two lanes are made in the real play scene (both barriers gone,
// the floors at full speed, the real flames and fire sensor), the plank steered by the
// autopilot's look-ahead one target a frame as a finger would. A jump from one edge lane to the
// other is not: no steering of the plank's model gets the alien across, since tilting hard lifts
// it into the fire coming down before it is over. That jump is where the generator opens the
// floor two below.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "GameWorld.h"
#include "Scripts/Game/AutopilotPlanner.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/Game/PlankModel.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"

namespace {

namespace Playfield = GameConstants::Playfield;
using Row = LevelsScript::Row;

float laneX(int lane) {
    return Playfield::kFirstLaneX + Playfield::kLaneWidth * static_cast<float>(lane);
}

// A lane's safe stretch: a sensor centred this far off the lane's middle misses the flames of
// the lanes beside it.
constexpr float kSafeHalfWidth =
    Playfield::kLaneWidth - Playfield::kFlameHalfWidth - Playfield::kSensorRadius;

constexpr float kBelowAnySensor = -45.f;

struct Move {
    int from, to;
    float phase;  // how far the first floor's fire has come down over the sensor, 0 to 1
};

class PassageSlide {
public:
    explicit PassageSlide(const Move& m) : move(m) {
        world = std::make_unique<GameWorld>();
        if (!world->openPlayScene()) return;
        engine::GameObject* p = world->scene().find("Plateforme");
        platform = p->getComponent<PlateformeScript>();
        alien = p->child(1);
        body = alien->getComponent<engine::Rigidbody>();
        levels = world->scene().find("Levels")->getComponent<LevelsScript>();
        // Far up the climb: both barriers gone, so an open end lets the alien off.
        for (int i = 0; i < 20; ++i) GameControler::instance->AugmenteScore();
        // At rest in the old passage's lane, on a level plank.
        alien->transform().setPosition({laneX(m.from), alien->transform().position().y, 0.f});
        body->setVelocity({});
        world->frames(2);
        body->setVelocity({});
        lay();
        GameControler::instance->StartGame();
        levels->speed = static_cast<float>(LevelsScript::kFullSpeed) - 1.f;
    }

    bool ready() const { return platform && levels && levels->combienLevels >= 6; }

    // Plays until the four floors have gone by; true when the run goes on with the alien in the
    // new lane.
    bool play() {
        AutopilotPlanner planner;
        engine::GameObject& last = *levels->gameObjectsLevels[4];
        for (int frame = 0; frame < 300; ++frame) {
            // Past the lowest the sensor can be: 29.5 along a plank tilted 45 degrees.
            if (last.transform().position().y + Playfield::kFlameTop < kBelowAnySensor) break;
            const float target = planner.plan(situation()).target;
            world->frames(1);
            platform->CombienMove((target - platform->GetRotationTarget()) / 1.2f);
            if (GameControler::instance->IsGameOver()) {
                what = "run over at frame " + std::to_string(frame);
                return false;
            }
        }
        const float x = alien->transform().position().x;
        if (std::fabs(x - laneX(move.to)) > kSafeHalfWidth) {
            what = "ended at x = " + std::to_string(x);
            return false;
        }
        return true;
    }

    std::string what;

private:
    float sensorY() const { return alien->transform().position().y - Playfield::kSensorDrop; }

    // Floors 1 to 4 of the stack become the floors two below, below, of the new passage and
    // above it; the first with its fire `phase` of the way down over the sensor. The others stay
    // open.
    void lay() {
        const int n = levels->combienLevels;
        const float top = sensorY() + Playfield::kSensorRadius - Playfield::kFlameBottom;
        const float span =
            Playfield::kFlameTop - Playfield::kFlameBottom + 2.f * Playfield::kSensorRadius;
        const float first = top - move.phase * span;
        const int lo = std::min(move.from, move.to), hi = std::max(move.from, move.to);
        std::array<Row, 4> rows{};
        for (int j = 0; j < 4; ++j) {
            rows[0][j] = j == move.from ? 0 : 1;
            rows[1][j] = j >= lo && j <= hi ? 0 : 1;
            rows[2][j] = rows[3][j] = j == move.to ? 0 : 1;
        }
        for (int i = 0; i < n; ++i) {
            engine::GameObject& level = *levels->gameObjectsLevels[static_cast<size_t>(i)];
            level.transform().setPosition(
                {0.f, first + LevelsScript::kFloorSpacing * static_cast<float>(i - 1), 0.f});
            const Row row = i >= 1 && i <= 4 ? rows[static_cast<size_t>(i - 1)] : Row{};
            level.getComponent<LevelScript>()->ActiveFlammes(row);
        }
    }

    AutopilotPlanner::Situation situation() const {
        AutopilotPlanner::Situation s;
        s.model.pivot = platform->GetTransform().position().xy();
        s.model.ease = platform->GetLerpSpeed();
        s.model.gravity = Playfield::kGravity;
        s.model.slideHeight = Playfield::kSlideHeight;
        s.model.sensorDrop = Playfield::kSensorDrop;
        s.fallOff = PlateformeScript::kFallOffTranslation;
        s.state = PlankModel::At(platform->GetTilt(), alien->transform().position().xy(),
                                 body->velocity());
        s.nextTarget = platform->GetRotationTarget();
        for (engine::GameObject* level : levels->gameObjectsLevels) {
            AutopilotPlanner::Floor f;
            f.y = level->transform().position().y;
            for (int j = 0; j < 4; ++j)
                f.burning[static_cast<size_t>(j)] = level->child(j)->activeSelf();
            s.floors.push_back(f);
        }
        s.fullSpeed = static_cast<float>(LevelsScript::kFullSpeed);
        s.scrollSpeed = std::min(levels->speed + 1.f, s.fullSpeed);
        s.goalX = laneX(move.to);
        return s;
    }

    Move move;
    std::unique_ptr<GameWorld> world;
    PlateformeScript* platform = nullptr;
    engine::GameObject* alien = nullptr;
    engine::Rigidbody* body = nullptr;
    LevelsScript* levels = nullptr;
};

TEST(PassageSlideTest, MovesWithinReachAreMadeWhileTheFloorBelowGoesBy) {
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            if (from == to || std::abs(to - from) >= Playfield::kLanesOutOfReach) continue;
            SCOPED_TRACE(testing::Message() << "lane " << from << " to " << to);
            // At rest in the lane's middle as the fire of the floor two below reaches it.
            PassageSlide slide({from, to, 0.f});
            ASSERT_TRUE(slide.ready());
            EXPECT_TRUE(slide.play()) << slide.what;
        }
    }
}

// Every way of steering the plank's model from rest over a lane, as in the scene above: tilt
// targets of 15-degree steps, each held for two physics steps, with the states that come out
// alike (to a unit along the plank, 4 units/s, 5 degrees) kept once. Returns the most physics
// steps any of them stays clear of the fire and on the plank, out of `total`.
int longestClear(const PlankModel& model, float sensorTop, int from, int to, int& total) {
    using Floor = AutopilotPlanner::Floor;
    const float first = sensorTop - Playfield::kFlameBottom;  // the fire reaches the sensor
    std::vector<Floor> floors(4);
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (size_t k = 0; k < 4; ++k) floors[k].y = first + LevelsScript::kFloorSpacing * k;
    for (int j = 0; j < 4; ++j) {
        const auto l = static_cast<size_t>(j);
        floors[0].burning[l] = j != from;
        floors[1].burning[l] = j < lo || j > hi;
        floors[2].burning[l] = floors[3].burning[l] = j != to;
    }
    const float scroll = static_cast<float>(LevelsScript::kFullSpeed) * model.dt;
    // Until the last floor's fire is below any sensor.
    total = static_cast<int>((floors[3].y + Playfield::kFlameTop - kBelowAnySensor) / scroll) + 1;
    constexpr int kHold = 2;
    const float targets[] = {-45.f, -30.f, -15.f, 0.f, 15.f, 30.f, 45.f};
    const float x = laneX(from);
    std::vector<PlankModel::State> level{
        PlankModel::At(0.f, {x, model.pivot.y + Playfield::kSlideHeight}, {})};
    std::vector<PlankModel::State> next;
    std::unordered_set<std::int64_t> seen;
    for (int step = 0; step < total; step += kHold) {
        next.clear();
        seen.clear();
        for (const PlankModel::State& s : level) {
            for (float target : targets) {
                PlankModel::State n = s;
                bool clear = true;
                for (int k = 1; k <= kHold && clear; ++k) {
                    model.step(n, target);
                    clear =
                        std::fabs(model.translation(n)) < PlateformeScript::kFallOffTranslation &&
                        !AutopilotPlanner::InFire(model.sensor(n), floors,
                                                  scroll * static_cast<float>(step + k), 0.f);
                }
                if (!clear) continue;
                const std::int64_t cell = std::lround(model.translation(n)) * 1000000 +
                                          std::lround(model.slideSpeed(n) / 4.f) * 1000 +
                                          std::lround(n.tilt / 5.f);
                if (seen.insert(cell).second) next.push_back(n);
            }
        }
        if (next.empty()) return step;
        level.swap(next);
    }
    return total;
}

TEST(PassageSlideTest, NoSteeringJumpsFromEdgeToEdgeWhileTheFloorBelowGoesBy) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    engine::GameObject* p = w.scene().find("Plateforme");
    ASSERT_NE(p, nullptr);
    const auto* platform = p->getComponent<PlateformeScript>();
    engine::GameObject* alien = p->child(1);
    PlankModel model;
    model.pivot = platform->GetTransform().position().xy();
    model.ease = platform->GetLerpSpeed();
    model.gravity = Playfield::kGravity;
    model.slideHeight = Playfield::kSlideHeight;
    model.sensorDrop = Playfield::kSensorDrop;
    const float sensorTop =
        alien->transform().position().y - Playfield::kSensorDrop + Playfield::kSensorRadius;

    struct Case {
        int from, to;
        bool made;
    };
    // The jumps both ways; from the same edge lanes the same search makes two lanes.
    for (const Case c :
         {Case{0, 3, false}, Case{3, 0, false}, Case{0, 2, true}, Case{3, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "lane " << c.from << " to " << c.to);
        ASSERT_EQ(std::abs(c.to - c.from) < Playfield::kLanesOutOfReach, c.made);
        int total = 0;
        const int clear = longestClear(model, sensorTop, c.from, c.to, total);
        if (c.made) {
            EXPECT_EQ(clear, total);
        } else {
            EXPECT_LT(clear, total);
        }
    }
}

}  // namespace
