#pragma once
// The autopilot's look-ahead. It first plays the plain steering rule forward (towards the goal,
// braking the speed), then the way it chose before; the plain rule must stay clear of every
// flame and of the plank's ends for the whole look-ahead, the kept way for most of it. Failing
// both, it searches: tilt targets held for a few physics steps each, level by level, keeping
// the most promising distinct states, with less room to spare if the fire leaves none.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Scripts/Game/PlankModel.h"

class AutopilotPlanner {
public:
    struct Floor {
        float y = 0.f;  // the floor's origin
        std::array<bool, 4> burning{};
    };
    struct Situation {
        PlankModel model;
        PlankModel::State state;
        float nextTarget = 0.f;  // the tilt target the next step already has
        std::vector<Floor> floors;
        float scrollSpeed = 0.f;  // the floors' speed down, units/s, on the next step
        float fullSpeed = 33.f;   // reached one unit per step
        float goalX = 0.f;        // where the plain rule steers
        float fallOff = 29.5f;    // past this along the plank an open end lets the alien go
    };
    enum class Way { Plain, Kept, Searched, Blocked };
    struct Plan {
        float target = 0.f;  // the tilt target to set now
        Way way = Way::Blocked;
        int steps = 0;  // steps the chosen way stays clear
    };

    static constexpr int kStepsPerChoice = 4;
    static constexpr int kChoices = 30;  // two seconds ahead
    static constexpr int kSteps = kStepsPerChoice * kChoices;
    // The way chosen before is kept while it stays clear this many steps ahead (one and a half
    // seconds): searching again each time its far end meets fire costs far more than it gains.
    static constexpr int kStepsKept = 90;

    Plan plan(const Situation& s);
    // Plans made, and of them those that had to search.
    long plans() const { return plans_; }
    long searches() const { return searches_; }
    // The least time to come to rest at a point this far ahead (signed) from this speed,
    // accelerating and braking as hard as the tilt allows.
    static float TimeToRest(float distance, float speed);
    // The target the plain rule asks for at a state: towards goalX, braking the speed.
    static float PlainTilt(const PlankModel::State& st, float goalX);
    // Whether a sensor centred here touches a flame of these floors (moved down by drop), with
    // room to spare.
    static bool InFire(engine::Vec2 sensor, const std::vector<Floor>& floors, float drop,
                       float room);

private:
    // A floor with fire at one step: the middle of its fire band then, and its lanes.
    struct Band {
        float y;
        std::array<bool, 4> burning;
    };
    static bool InFire(engine::Vec2 sensor, const Band* first, const Band* last, float room);
    // Notes the burning floors whose fire the sensor could reach at each step, the tilt never
    // steeper than this.
    void gatherNear(float steepest);
    struct Node {
        PlankModel::State state;
        int parent = -1;
        float target = 0.f;
        float score = 0.f;
    };
    bool clearAt(const PlankModel::State& st, int step, float room) const;
    bool stoppable(const PlankModel::State& st, float room) const;
    // Steps a way stays clear: the plain rule (way empty) or the given targets.
    int follow(PlankModel::State st, const std::array<float, kSteps + 1>* way, float room,
               std::array<float, kSteps + 1>& taken) const;
    // Thins a level of the search to its best states, spread along the plank.
    void keepSpread(std::vector<Node>& nodes) const;
    int search(const PlankModel::State& start, float room, std::array<float, kSteps + 1>& taken);
    // The best of the searches with less and less room, the first that finds a way clear to the
    // end; its steps clear.
    int searchAll(const PlankModel::State& start, std::array<float, kSteps + 1>& taken);

    const Situation* s_ = nullptr;
    std::array<float, kSteps + 1> drop_{};  // how far the floors have come down by each step
    std::vector<Band> near_;                // by step: the fire within reach then
    std::array<size_t, kSteps + 2> nearFrom_{};
    std::array<float, kSteps + 1> kept_{};  // the way chosen last time, one step on
    bool haveKept_ = false;
    float keptRoom_ = 0.f;  // the room the kept way was found with: it is held to no more
    std::vector<std::vector<Node>> levels_;
    std::unordered_map<std::uint64_t, int> cells_;
    long plans_ = 0, searches_ = 0;
};
