#pragma once
// A player that needs no hands: it reads the floors coming down, picks for each a free lane it
// can slide to through open lanes, and steers the plank there with a finger of its own, through
// the engine's input like any touch. It plays on request (--autopilot), or as the start screen's
// attract run after a long idle: one run, a minute at most, ended sooner by a real touch or by
// the window losing its focus or going out of sight; then the start screen rests until the next
// long idle. The attract run leaves the player's state as it found it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/AutopilotPlanner.h"
#include "Scripts/General/GameInfos.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class LevelsScript;
class PlateformeScript;

class AutopilotScript : public engine::Behaviour {
public:
    enum class Mode { Off, Always, Attract };
    // The finger it steers with, far from any real one.
    static constexpr int kFingerId = 7001;
    // Start-screen idle before the attract run, in seconds.
    static constexpr float kAttractIdle = 20.f;
    // The longest an attract run plays, in seconds.
    static constexpr float kAttractLongest = 60.f;

    const char* typeName() const override { return "AutopilotScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;
    // After the generator has moved the floors and the steering has taken the last drag.
    int executionOrder() const override { return 100; }

    // Whether an attract run is playing now: nothing it scores may reach the player's record or
    // any games service.
    static bool AttractRunning();
    // Whether the attract run plays on into the play scene being loaded (a reload while it
    // played), rather than having ended.
    static bool AttractGoesOn();

    // Set by the scene.
    Mode mode = Mode::Off;
    LevelsScript* levelsScript = nullptr;
    PlateformeScript* plateformeScript = nullptr;
    engine::GameObject* alien = nullptr;
    engine::Rigidbody* alienBody = nullptr;

    // The lane the next floors are steered to, -1 before the first floor is read.
    int targetLane = -1;
    float targetX = 0.f;

private:
    void play();
    void steer(float wantedTilt);
    AutopilotPlanner::Situation situation() const;
    std::vector<AutopilotPlanner::Floor> floorsAhead(std::vector<int>* numbers = nullptr) const;
    // What ended the run, for the log: the floor, its lanes and the plank's state.
    std::string deathReport() const;
    void countFloors();
    bool realTouch() const;
    // Whether anyone may be watching: the window shown and holding the focus.
    bool watched() const;
    void beginAttract();
    void endAttract();
    void press(engine::RawKind kind, engine::Vec2 at);
    engine::Vec2 gripPoint() const;
    // Lanes to pass the next floors in, cheapest in sideways travel; nothing when none is free.
    std::optional<int> planLane();

    float idle = 0.f;
    float overTime = 0.f;
    bool fingerDown = false;
    int lastEtage = -1;  // the generator's floor at the previous frame
    engine::Vec2 finger{};
    float commandedTilt = 0.f;
    float lean = 0.f;  // off the lane centre, towards the lane after it
    AutopilotPlanner planner;
    AutopilotPlanner::Plan lastPlan;
    int blockedFrames = 0;  // frames in a row the look-ahead found no clear way
    std::string report;     // how the run ended, told with the game over
};
