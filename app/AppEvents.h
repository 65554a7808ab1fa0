#pragma once
// What the window's and the system's events mean for the application's life: one table, so
// that every way of going to the background, coming back or ending reaches the game alike.

#include <SDL.h>

namespace engine {
class Engine;
}

namespace app {

enum class AppEvent {
    None,         // nothing for the application's life
    Pause,        // gone to the background: behaviours hear the pause, the run is saved
    Resume,       // back in the foreground
    Quit,         // the end: the loop stops, and the behaviours hear the pause before the exit
    FocusLost,    // another window took the keyboard: a pause, and the fingers held now let go
    FocusGained,  // the keyboard is back: the resume
};

AppEvent appEventOf(const SDL_Event& e);
// SIGTERM, SIGINT and SIGHUP end the game as its close button does. catchQuitSignals installs
// the handlers (once at start, in place of SDL's); signalEvent is Quit once one has come.
void catchQuitSignals();
AppEvent signalEvent();
// Tells the engine. A pause and a quit both reach the behaviours as an application pause.
void apply(engine::Engine& engine, AppEvent event);

}  // namespace app
