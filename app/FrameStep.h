#pragma once
// One pass of the window's loop: the pending events, the game frames that are due, and the
// present they call for. The desktop loop runs a pass and waits as long as it says; a host that
// hands out frames of its own (a browser's animation frame) can run the same pass from there.

#include <SDL.h>

#include <optional>
#include <string>

#include "app/FramePacer.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
class Engine;
}

namespace app {

class DesktopControls;
class ScriptRunner;

class FrameStep {
public:
    // Starts the clock: make it once the game has started. `frames`: the run stops after so
    // many game frames.
    FrameStep(engine::Engine& engine, DesktopControls& controls, SDL_Window* window,
              SDL_Renderer* renderer, ScriptRunner& script, std::optional<long> frames);
    FrameStep(const FrameStep&) = delete;
    FrameStep& operator=(const FrameStep&) = delete;

    // Runs one pass. Returns the seconds until the next is due (input may come sooner), or
    // nullopt once the run has ended: closed, quit, or its frames run out.
    std::optional<double> run();
    // However the run ended, the game hears the pause that saves the run before it goes; the
    // log gets the counts of frames.
    void finish();
    // Whether an action of the script failed.
    bool actionFailed() const { return failed_; }

private:
    bool runFrames(int due);
    bool draw(double now, int due);
    bool present(float alpha, int due);
    void restartAfterLoad();
    double untilNext(bool justPresented) const;
    std::string lostAndDrawn() const;

    engine::Engine& engine_;
    DesktopControls& controls_;
    SDL_Renderer* renderer_;
    ScriptRunner& script_;
    std::optional<long> frames_;
    engine::SceneRenderer drawer_;
    bool kept_;  // whether the window keeps its pixels from one present to the next
    FramePacer pacer_;
    double started_;
    float shownAlpha_ = 1.f;  // the fraction last drawn
    bool redraw_ = true;
    bool failed_ = false;
    long frame_ = 0, presented_ = 0, between_ = 0, dropped_ = 0;
    long long drawnPixels_ = 0;  // over every present
    int loads_;
    unsigned long uploads_;
};

}  // namespace app
