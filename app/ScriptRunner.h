#pragma once
// Applies a script's actions to the engine, frame by frame.

#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<Action> actions) : actions_(std::move(actions)) {}

    // Applies every action of this frame (and the releases of last frame's taps). Returns false
    // when an action failed; the reason is in the log.
    bool applyFrame(engine::Engine& engine, long frame);
    bool quitAsked() const { return quit_; }
    long lastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }
    // Actions the run never reached.
    int remaining(long afterFrame) const;

private:
    bool apply(engine::Engine& engine, const Action& a);
    std::vector<Action> actions_;
    size_t next_ = 0;
    struct Release {
        int id;
        float x, y;
    };
    std::vector<Release> releases_;
    int tapFinger_ = 200;  // tap fingers stay clear of the script's own ids
    bool quit_ = false;
};

}  // namespace app
