#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "Scripts/General/Variables.h"
#include "app/DesktopControls.h"
#include "app/FramePacer.h"
#include "app/RasterThreads.h"
#include "app/Run.h"
#include "app/Setup.h"
#include "app/WindowIcon.h"
#include "engine/core/Log.h"
#include "engine/render/OutputPixels.h"
#include "engine/render/SceneRenderer.h"

namespace app {
namespace {
// Portrait window at 1:2, as tall as the display comfortably allows.
SDL_Rect windowSize(const Options& o) {
    if (o.screenWidth && o.screenHeight) return {0, 0, *o.screenWidth, *o.screenHeight};
    int h = 900;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(h, usable.h * 9 / 10);
    }
    return {0, 0, h / 2, h};
}

// How presents are paced: by the display at its refresh rate (FramePacer::kRateUnknown when
// it does not tell), or, `synced` 0, by the loop itself at `own` presents a second.
struct Pacing {
    double synced;
    double own;
};

Pacing pacing(SDL_Window* window, SDL_Renderer* renderer) {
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

// The processor time of the whole process so far (every thread: a software renderer draws on
// threads of its own).
double processorSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int runWindowed(const Options& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::Log::error(std::string("cannot start the display: ") + SDL_GetError());
        return 1;
    }
    const SDL_Rect size = windowSize(options);
    SDL_Window* window = SDL_CreateWindow(
        "Glow Crater", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
        SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        engine::Log::error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    setWindowIcon(window);
    // Smaller, the game's picture would be too small to play.
    SDL_SetWindowMinimumSize(window, 180, 240);
    // Shown once it has its icon, so that the desktop shows the icon from the start.
    SDL_ShowWindow(window);
    chooseRasterHelpers(window);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        engine::Log::warning(std::string("no hardware renderer, drawing in software: ") +
                             SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        engine::Log::error(std::string("cannot draw: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    engine::EngineConfig config;
    int drawableW = 1, drawableH = 1;
    SDL_GetRendererOutputSize(renderer, &drawableW, &drawableH);
    // The game keeps the screen it starts with; resizing only scales its picture.
    const engine::Viewport band =
        engine::letterbox(drawableW, drawableH, Variables::kTallestAspect);
    config.screen.width = band.width;
    config.screen.height = band.height;
    float ddpi = 0.f, hdpi = 0.f, vdpi = 0.f;
    if (options.dpi) {
        config.screen.dpi = *options.dpi;
    } else if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, &hdpi, &vdpi) == 0) {
        // Touch positions are drawable pixels, which a high-density window has more of.
        config.screen.dpi = (hdpi + vdpi) * 0.5f * config.screen.width / size.w;
    }
    config.audio = "device";
    config.development = options.development;

    auto script = loadScript(options);
    int status = script ? 0 : 1;
    if (script) {
        ChosenServices services;  // outlives the engine, whose scenes hold on to them
        engine::Engine engine(config);
        engine.platform().setOpenForReal(true);
        DesktopControls controls(window, renderer, engine, config.screen.width,
                                 config.screen.height, config.screen.dpi);
        services = chooseServices(engine, options);
        const bool started = startGame(engine, options, services.set()) == Start::Started;
        if (!started) status = kBadCommandLine;
        engine::SceneRenderer drawer;
        const bool kept = engine::outputKeepsPixels(renderer);
        drawer.setOutputKept(kept);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        engine::Log::info(
            std::string("drawing with ") + (info.name ? info.name : "?") +
            (kept ? ", what changed straight into the window" : ", through a canvas"));
        // Moving things are drawn between game frames on a display faster than the game.
        engine.poses().setRemembering(true);
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
        const Pacing paced = pacing(window, renderer);
        const double synced = paced.synced;
        const std::string most = std::to_string(static_cast<int>(FramePacer::kUnsyncedRate));
        if (synced > 0.0) {
            engine::Log::info("presents paced by the display at " +
                              std::to_string(static_cast<int>(synced)) + " Hz");
        } else if (synced < 0.0) {
            engine::Log::info("presents paced by the display, at most " + most + " a second");
        } else {
            engine::Log::info("presents paced at " + std::to_string(static_cast<int>(paced.own)) +
                              " a second");
        }
        FramePacer pacer(seconds(), synced, paced.own);
        float shownAlpha = 1.f;  // the fraction last drawn
        bool redraw = true;
        long frame = 0, presented = 0, between = 0, dropped = 0;
        int loads = engine.scenes().loadCount();
        unsigned long uploads = drawer.texturesMade(renderer);
        bool running = started;
        while (running) {
            redraw = controls.pump() || redraw;
            if (engine.quitRequested()) break;  // closed: not another frame nor a present
            const double now = pacer.presentTime(seconds());
            const int due = pacer.framesDue(now, engine.time().targetFrameRate);
            for (int i = 0; i < due && running; ++i) {
                if (options.frames && frame >= *options.frames) {
                    running = false;
                    break;
                }
                ++frame;
                if (!script->applyFrame(engine, frame)) status = 1;
                if (script->quitAsked() || engine.quitRequested()) {
                    running = false;
                    break;
                }
                engine.frame(1.f / std::max(1, engine.time().targetFrameRate));
                if (engine.quitRequested()) running = false;
            }
            // Nothing moved between the last two game frames: every fraction draws the same.
            const float alpha = engine.poses().moving() ? pacer.alpha(now) : 1.f;
            bool justPresented = false;
            if (running && (due > 0 || redraw || alpha != shownAlpha)) {
                shownAlpha = alpha;
                // Only what changed is drawn; a frame that changed nothing is not presented.
                const engine::Viewport& p = controls.fit().picture;
                const SDL_Rect picture{p.x, p.y, p.width, p.height};
                if (drawer.drawFrame(engine, renderer, picture, alpha, redraw)) {
                    // Frames run to catch up, all but the last, were never shown.
                    if (due > 1) dropped += due - 1;
                    const double asked = seconds(), busy = processorSeconds();
                    SDL_RenderPresent(renderer);
                    pacer.presented(asked, seconds(), processorSeconds() - busy);
                    // A scene loaded, or pictures uploaded for their first showing: the game
                    // takes up from here rather than skip frames for the time that took.
                    const unsigned long made = drawer.texturesMade(renderer);
                    if (engine.scenes().loadCount() != loads || made != uploads) {
                        pacer.restart(seconds());
                    }
                    loads = engine.scenes().loadCount();
                    uploads = made;
                    justPresented = true;
                    ++presented;
                    if (alpha < 1.f) ++between;
                }
                redraw = false;
            }
            if (running) {
                const double at = seconds();
                double wait = pacer.untilNext(at);
                // Drawn short of the newest game frame: the next present comes closer to it.
                if (shownAlpha < 1.f) {
                    wait = std::min(wait, pacer.untilNextPresent(at, justPresented));
                }
                // Wakes for input at once, else when the next frame or present is due.
                if (wait > 0.0005 &&
                    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)))) {
                    continue;
                }
            }
        }
        // However it ended, the game hears the pause that saves the run before it goes.
        engine.finish();
        engine::Log::info(std::to_string(frame) + " game frames, " + std::to_string(presented) +
                          " presented (" + std::to_string(between) + " between two frames), " +
                          std::to_string(dropped) + " dropped");
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace app
