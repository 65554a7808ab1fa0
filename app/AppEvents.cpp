#include "app/AppEvents.h"

#include <csignal>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace app {
namespace {
volatile std::sig_atomic_t signalled = 0;

extern "C" void onQuitSignal(int number) {
    signalled = number;
}

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

AppEvent windowEventOf(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return AppEvent::Pause;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return AppEvent::Resume;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return AppEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return AppEvent::FocusGained;
        default:
            return AppEvent::None;
    }
}
}  // namespace

AppEvent appEventOf(const SDL_Event& e) {
    switch (e.type) {
        // The close button, Alt+F4, the window manager's close, and SIGINT or SIGTERM where
        // SDL turns them into events.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Resume;
        case SDL_WINDOWEVENT:
            return windowEventOf(e.window);
        default:
            return AppEvent::None;
    }
}

void catchQuitSignals() {
    // Ours, not SDL's: SDL would turn only two of them into SDL_QUIT, and only with a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A second signal, while the game saves and closes, ends it at once as the system would.
    action.sa_flags = SA_RESETHAND;
    for (int number : kQuitSignals) sigaction(number, &action, nullptr);
}

AppEvent signalEvent() {
    static int told = 0;
    const int number = signalled;
    if (number == 0) return AppEvent::None;
    if (told != number) {
        told = number;
#ifdef __GLIBC__
        const char* name = sigabbrev_np(number);
#else
        const char* name = nullptr;
#endif
        engine::Log::info(name ? std::string("quitting on SIG") + name
                               : "quitting on signal " + std::to_string(number));
    }
    return AppEvent::Quit;
}

void apply(engine::Engine& engine, AppEvent event) {
    switch (event) {
        case AppEvent::Pause:
            engine.setApplicationPaused(true);
            break;
        case AppEvent::Resume:
            engine.setApplicationPaused(false);
            break;
        case AppEvent::Quit:
            // The main loop stops before another frame and finishes the engine, which gives
            // the behaviours their pause.
            engine.quit();
            break;
        case AppEvent::FocusLost:
            // The player is looking at another window: the run must not go on unseen. The lifts
            // of fingers held now will never arrive.
            engine.setApplicationPaused(true);
            engine.cancelFingers();
            engine.setWindowFocused(false);
            break;
        case AppEvent::FocusGained:
            engine.setApplicationPaused(false);
            engine.setWindowFocused(true);
            break;
        case AppEvent::None:
            break;
    }
}

}  // namespace app
