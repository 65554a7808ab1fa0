#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/DesktopControls.h"
#include "app/FrameStep.h"
#include "app/GameWindow.h"
#include "app/Run.h"
#include "app/Setup.h"
#include "app/WindowScreen.h"
#include "engine/core/Log.h"

namespace app {
namespace {
constexpr const char* kHeadlessHint = "; --headless runs the game without one";

// SDL's drivers that draw into memory rather than onto a screen.
bool showsAWindow(const char* driver) {
    if (!driver) return false;
    for (const char* offScreen : {"dummy", "offscreen", "evdev"}) {
        if (std::strcmp(driver, offScreen) == 0) return false;
    }
    return true;
}

bool startVideo() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::Log::error(std::string("cannot start the display: ") + SDL_GetError() +
                           kHeadlessHint);
        return false;
    }
    // Without a display SDL may fall back on a driver that draws where no one sees it: the
    // game would play its attract run unseen, at a good part of a core.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!showsAWindow(driver)) {
        engine::Log::error(std::string("no display to open a window on (SDL chose its \"") +
                           (driver ? driver : "") + "\" video driver)" + kHeadlessHint);
        SDL_Quit();
        return false;
    }
    return true;
}

// Runs passes until the run ends, sleeping between them.
void runLoop(FrameStep& step) {
    while (const auto wait = step.run()) {
        // Wakes for input at once, else when the next frame or present is due.
        if (*wait > 0.0005) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(*wait * 1000.0)));
        }
    }
}

// The game in this window, `windowWidth` wide; the exit status.
int runGame(const GameWindow& window, const Options& options, int windowWidth) {
    engine::EngineConfig config;
    config.screen = windowScreen(window.window(), window.renderer(), options, windowWidth);
    config.audio = "device";
    config.development = options.development;
    auto script = loadScript(options);
    if (!script) return 1;
    ChosenServices services;  // outlives the engine, whose scenes hold on to them
    engine::Engine engine(config);
    engine.platform().setOpenForReal(true);
    DesktopControls controls(window.window(), window.renderer(), engine, config.screen.width,
                             config.screen.height, config.screen.dpi);
    services = chooseServices(engine, options);
    const bool started = startGame(engine, options, services.set()) == Start::Started;
    FrameStep step(engine, controls, window.window(), window.renderer(), *script, options.frames);
    if (started) runLoop(step);
    step.finish();
    if (!started) return kBadCommandLine;
    return step.actionFailed() ? 1 : 0;
}
}  // namespace

int runWindowed(const Options& options) {
    if (!startVideo()) return 1;
    int status = 1;
    {
        const SDL_Rect size = windowSize(options);
        const GameWindow window(size.w, size.h);
        if (window.ok()) status = runGame(window, options, size.w);
    }
    SDL_Quit();
    return status;
}

}  // namespace app
