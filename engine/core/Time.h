#pragma once
// Frame timing. The engine never reads the clock itself during a frame: the main loop passes
// the frame time in, and FrameClock turns it into a number of fixed steps.

namespace engine {

struct Time {
    float deltaTime = 1.f / 60.f;       // this frame's time
    float fixedDeltaTime = 1.f / 60.f;  // one physics step
    // Clocks since launch and load are doubles: a float sum of frame times loses the 1/60 s
    // steps within minutes (0.1 s stops being six frames) and stops advancing after days.
    double realtimeSinceStartup = 0.0;
    double timeSinceLevelLoad = 0.0;
    double time = 0.0;  // game time since launch
    int targetFrameRate = 60;
    long frameCount = 0;
    bool inFixedStep = false;
};

// Accumulates frame time and tells how many fixed steps to run, capping the catch-up so that a
// slow frame slows the game down instead of spiralling.
class FrameClock {
public:
    explicit FrameClock(int maxStepsPerFrame = 5) : maxSteps_(maxStepsPerFrame) {}
    int advance(float frameTime, float fixedStep);
    float accumulated() const { return accumulator_; }
    // Picks up where another clock left off (a recorded run fed again).
    void setAccumulated(float seconds) { accumulator_ = seconds; }

private:
    int maxSteps_;
    float accumulator_ = 0.f;
};

}  // namespace engine
