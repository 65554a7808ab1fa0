#pragma once
// A player that needs no hands: it reads the floors coming down, picks for each a free lane it
// can slide to through open lanes, and steers the plank there with a finger of its own, through
// the engine's input like any touch. It plays on request (--autopilot), or as the start screen's
// attract run after a long idle, which lasts until a real touch and leaves the player's state as
// it found it.

#include <array>
#include <optional>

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

    const char* typeName() const override { return "AutopilotScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Whether an attract run is playing now: nothing it scores may reach the player's record or
    // any games service.
    static bool AttractRunning();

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
    void countFloors();
    bool realTouch() const;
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
};
