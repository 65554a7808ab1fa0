// The game in a page: the browser's animation frames run the window loop's passes (no loop of
// our own, which would block the page), and the page reaches the game through the functions
// exported at the end.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/AppEvents.h"
#include "app/DesktopControls.h"
#include "app/Dump.h"
#include "app/FrameStep.h"
#include "app/GameWindow.h"
#include "app/Run.h"
#include "app/Setup.h"
#include "app/WindowScreen.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// The game of the page. Made once; it lives until the game quits, as long as the page.
struct PageGame {
    std::unique_ptr<GameWindow> window;
    std::optional<ScriptRunner> script;
    ChosenServices services;  // outlives the engine, whose scenes hold on to them
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopControls> controls;
    std::unique_ptr<FrameStep> step;

    ~PageGame() {
        // The game's parts before the window they draw in.
        step.reset();
        controls.reset();
        engine.reset();
        services = {};
        window.reset();
    }
};

PageGame* game = nullptr;

// The canvas's size on the page, in CSS pixels: the page lays it out, the game fills it.
SDL_Rect canvasSize() {
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS ||
        w < 1.0 || h < 1.0) {
        return {0, 0, 390, 844};
    }
    return {0, 0, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void endGame() {
    emscripten_cancel_main_loop();
    game->step->finish();
    delete game;
    game = nullptr;
    SDL_Quit();
    // Where the back key quits the game, the page goes back in the browser's history.
    EM_ASM({
        if (Module.glowcraterEnded) Module.glowcraterEnded();
    });
}

void pass(void*) {
    if (game && !game->step->run()) endGame();
}

bool start(const Options& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::Log::error(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    auto g = std::make_unique<PageGame>();
    const SDL_Rect size = options.screenWidth ? windowSize(options) : canvasSize();
    g->window = std::make_unique<GameWindow>(size.w, size.h);
    if (!g->window->ok()) return false;
    engine::EngineConfig config;
    config.screen = windowScreen(g->window->window(), g->window->renderer(), options, size.w);
    config.audio = "device";
    config.development = options.development;
    g->script = loadScript(options);
    if (!g->script) return false;
    g->engine = std::make_unique<engine::Engine>(config);
    g->engine->platform().setOpenForReal(true);
    g->controls = std::make_unique<DesktopControls>(g->window->window(), g->window->renderer(),
                                                    *g->engine, config.screen.width,
                                                    config.screen.height, config.screen.dpi);
    g->services = chooseServices(*g->engine, options);
    if (startGame(*g->engine, options, g->services.set()) != Start::Started) return false;
    g->step = std::make_unique<FrameStep>(*g->engine, *g->controls, g->window->window(),
                                          g->window->renderer(), *g->script, options.frames);
    game = g.release();
    return true;
}

}  // namespace

int runBrowser(const Options& options) {
    if (!start(options)) return 1;
    // Once an animation frame, from the next one on; main returns and the page stays alive.
    emscripten_set_main_loop_arg(pass, nullptr, 0, 0);
    return 0;
}

}  // namespace app

extern "C" {

// The headless driver's dump of the game's state, as JSON text (valid until the next call);
// empty once the game has ended.
EMSCRIPTEN_KEEPALIVE const char* glowcrater_dump() {
    static std::string text;
    text = app::game ? app::dumpState(*app::game->engine).dump() : "";
    return text.c_str();
}

// The browser's back (its button, gesture or key): the game's back key.
EMSCRIPTEN_KEEPALIVE void glowcrater_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// The page hidden (1) or shown again (0). Hidden, the page gets no more animation frames, so
// the pause, and the save it makes, are heard now.
EMSCRIPTEN_KEEPALIVE void glowcrater_page_hidden(int hidden) {
    if (!app::game) return;
    app::apply(*app::game->engine, hidden ? app::AppEvent::Pause : app::AppEvent::Resume);
    if (hidden) app::game->engine->deliverPausesNow();
}

}  // extern "C"
