#pragma once
// Records the run the play scene plays, from the scene's load to the game over: where the
// random draws started, the screen and alien, what the input carried over the load, then every
// frame's time, input events, pauses and cancels. At the game over it hands the run, with the
// score and floors it claims, to the run sink, which a server replays to the same score.
//
// It lives on the controller's object and runs first of the scene, so that a frame is noted
// before any behaviour acts on it.

#include <memory>
#include <string>
#include <vector>

#include "Services/RunRecord.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

namespace services {
class RunSink;
}

class LevelsScript;

class RunRecorderScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "RunRecorderScript"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -2000; }
    void onCreate() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;

    // Called before the scene's first object is made, so that every draw of the run follows
    // the seed: a fresh one from the system, unless a caller seeded the generator (a test, the
    // headless driver's --seed, a replay), whose sequence then goes on as it stands.
    static engine::Random::Position SeedRun();

    // The run ended in this frame.
    void RunOver(int score);

    // Set by the scene.
    engine::Random::Position start;
    std::string gameVersion;
    services::RunSink* sink = nullptr;  // none: nothing is recorded
    LevelsScript* levelsScript = nullptr;

private:
    void capture();
    void finish();

    services::RunRecord run_;  // the start, until the encoder has it
    std::unique_ptr<services::RunEncoder> encoder_;
    long capturedFrame_ = -1;
    long overFrame_ = -1;
    bool done_ = false;
    std::vector<bool> pauses_;  // heard this frame, before it was noted
};
