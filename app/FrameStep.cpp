#include "app/FrameStep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/DesktopControls.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OutputPixels.h"

namespace app {
namespace {
double clockSeconds() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

// The processor time of the whole process so far (every thread: a software renderer draws on
// threads of its own).
double processorSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// How presents are paced: by the display at its refresh rate (FramePacer::kRateUnknown when
// it does not tell), or, `synced` 0, by the loop itself at `own` presents a second.
struct Pacing {
    double synced;
    double own;
};

Pacing pacing(SDL_Window* window, SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames run the passes, one a refresh of a display whose rate it
    // does not tell.
    (void)window;
    (void)renderer;
    return {FramePacer::kRateUnknown, 0.0};
#endif
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) {
        return {0.0, FramePacer::kUnsyncedRate};
    }
    SDL_DisplayMode mode;
    const double refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                               ? mode.refresh_rate
                               : 0.0;
    // A GL driver that cannot wait for the display (Mesa's software rasteriser) leaves the swap
    // interval at 0, and SDL then sleeps in each present until a refresh's worth of whole
    // milliseconds has passed: 62.5 presents a second for 60 Hz, which meets no display and
    // draws one present in sixteen between two game frames for nothing. The loop keeps the
    // display's rate on a grid of its own instead (60 when it does not tell).
    const bool gl = info.name && (std::strcmp(info.name, "opengl") == 0 ||
                                  std::strcmp(info.name, "opengles2") == 0);
    if (gl && SDL_GL_GetSwapInterval() == 0) return {0.0, refresh > 0.0 ? refresh : 60.0};
    return {refresh > 0.0 ? refresh : FramePacer::kRateUnknown, 0.0};
}

// The pacer for this window, its clock started now; the log tells how it paces.
FramePacer startPacer(SDL_Window* window, SDL_Renderer* renderer) {
    const Pacing paced = pacing(window, renderer);
    const std::string most = std::to_string(static_cast<int>(FramePacer::kUnsyncedRate));
    if (paced.synced > 0.0) {
        engine::Log::info("presents paced by the display at " +
                          std::to_string(static_cast<int>(paced.synced)) + " Hz");
    } else if (paced.synced < 0.0) {
        engine::Log::info("presents paced by the display, at most " + most + " a second");
    } else {
        engine::Log::info("presents paced at " + std::to_string(static_cast<int>(paced.own)) +
                          " a second");
    }
    return FramePacer(clockSeconds(), paced.synced, paced.own);
}

// Whether the window keeps its pixels between presents; the log tells how the game draws.
bool keepsPixels(SDL_Renderer* renderer) {
    const bool kept = engine::outputKeepsPixels(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* how = kept ? ", what changed straight into the window"
                      : engine::outputDrawnWhole(renderer) ? ", changed frames whole"
                                                           : ", through a canvas";
    engine::Log::info(std::string("drawing with ") + (info.name ? info.name : "?") + how);
    return kept;
}
}  // namespace

FrameStep::FrameStep(engine::Engine& engine, DesktopControls& controls, SDL_Window* window,
                     SDL_Renderer* renderer, ScriptRunner& script, std::optional<long> frames)
    : engine_(engine),
      controls_(controls),
      renderer_(renderer),
      script_(script),
      frames_(frames),
      kept_(keepsPixels(renderer)),
      pacer_(startPacer(window, renderer)),
      started_(clockSeconds()),
      loads_(engine.scenes().loadCount()) {
    drawer_.setOutputKept(kept_);
    if (!kept_) drawer_.setDrawnWhole(engine::outputDrawnWhole(renderer));
    // Moving things are drawn between game frames on a display faster than the game.
    engine_.poses().setRemembering(true);
    uploads_ = drawer_.texturesMade(renderer_);
}

std::optional<double> FrameStep::run() {
    redraw_ = controls_.pump() || redraw_;
    if (engine_.quitRequested()) return std::nullopt;  // closed: not another frame nor a present
    const double now = pacer_.presentTime(clockSeconds());
    const int due = pacer_.framesDue(now, engine_.time().targetFrameRate);
    if (!runFrames(due)) return std::nullopt;
    const bool justPresented = draw(now, due);
    // The run's last frame is drawn: nothing is left to wait a frame's time for.
    if (due > 0 && frames_ && frame_ >= *frames_) return std::nullopt;
    return untilNext(justPresented);
}

// Runs the game frames due; false once the run has ended.
bool FrameStep::runFrames(int due) {
    for (int i = 0; i < due; ++i) {
        if (frames_ && frame_ >= *frames_) return false;
        ++frame_;
        if (!script_.applyFrame(engine_, frame_)) failed_ = true;
        if (script_.quitAsked() || engine_.quitRequested()) return false;
        engine_.frame(1.f / std::max(1, engine_.time().targetFrameRate));
        if (engine_.quitRequested()) return false;
    }
    return true;
}

// Draws when a frame ran, the window asked for it or the fraction moved; whether it presented.
bool FrameStep::draw(double now, int due) {
    // Nothing moved between the last two game frames: every fraction draws the same.
    const float alpha = engine_.poses().moving() ? pacer_.alpha(now) : 1.f;
    if (due == 0 && !redraw_ && alpha == shownAlpha_) return false;
    shownAlpha_ = alpha;
    const bool presented = present(alpha, due);
    redraw_ = false;
    return presented;
}

bool FrameStep::present(float alpha, int due) {
    // Only what changed is drawn; a frame that changed nothing is not presented.
    const engine::Viewport& p = controls_.fit().picture;
    const SDL_Rect picture{p.x, p.y, p.width, p.height};
    if (!drawer_.drawFrame(engine_, renderer_, picture, alpha, redraw_)) return false;
    drawnPixels_ += drawer_.drawnPixels();
    // Frames run to catch up, all but the last, were never shown.
    if (due > 1) dropped_ += due - 1;
    const double asked = clockSeconds(), busy = processorSeconds();
    SDL_RenderPresent(renderer_);
    pacer_.presented(asked, clockSeconds(), processorSeconds() - busy);
    restartAfterLoad();
    ++presented_;
    if (alpha < 1.f) ++between_;
    return true;
}

// A scene loaded, or pictures uploaded for their first showing: the game takes up from here
// rather than skip frames for the time that took.
void FrameStep::restartAfterLoad() {
    const unsigned long made = drawer_.texturesMade(renderer_);
    if (engine_.scenes().loadCount() != loads_ || made != uploads_) {
        pacer_.restart(clockSeconds());
    }
    loads_ = engine_.scenes().loadCount();
    uploads_ = made;
}

double FrameStep::untilNext(bool justPresented) const {
    const double at = clockSeconds();
    const double wait = pacer_.untilNext(at);
    // Drawn short of the newest game frame: the next present comes closer to it.
    if (shownAlpha_ < 1.f) return std::min(wait, pacer_.untilNextPresent(at, justPresented));
    return wait;
}

void FrameStep::finish() {
    engine_.finish();
    engine::Log::info(std::to_string(frame_) + " game frames, " + std::to_string(presented_) +
                      " presented (" + std::to_string(between_) + " between two frames), " +
                      std::to_string(dropped_) + " dropped" + lostAndDrawn());
}

// The rest of the last line: the game time let go and the run's length, so that a game that
// ran slow cannot pass for one that kept up, and the pixels drawn a present against the
// window's own.
std::string FrameStep::lostAndDrawn() const {
    const auto seconds = [](double s) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", s);
        return std::string(text);
    };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const double perPresent =
        presented_ > 0 ? static_cast<double>(drawnPixels_) / static_cast<double>(presented_) : 0.0;
    const double window = static_cast<double>(w) * h;
    char drawn[96];
    std::snprintf(drawn, sizeof drawn, "%.0f pixels drawn a present (%.2f times the %dx%d window)",
                  perPresent, window > 0.0 ? perPresent / window : 0.0, w, h);
    return "; " + seconds(pacer_.letGo() + pacer_.letGoForLoads()) + " s of game time let go (" +
           seconds(pacer_.letGoForLoads()) + " s for loads) in " +
           seconds(clockSeconds() - started_) + " s; " + drawn;
}

}  // namespace app
