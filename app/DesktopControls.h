#pragma once
// The window's events as the game's input: touches and the mouse through the window's
// letterbox, the keyboard, game controllers (plugged in and out while the game runs), and the
// window's own changes (resizing, fullscreen, minimising, focus).

#include <SDL.h>

#include <map>
#include <optional>
#include <set>

#include "app/WindowFit.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace app {

// What a key means to the game: the arrows and A/D (by their place on the keyboard) steer and
// repeat while held, as do Up, Down and Tab (Shift+Tab back), which move the focus; Space
// and Enter confirm, Escape and the back key go back, Page Up and Page Down turn a page. Others,
// and F11 (the window's own), mean nothing to it.
std::optional<engine::RawInput> keyInput(const SDL_KeyboardEvent& key);
// A controller's button: A and Start confirm, B and Back go back, the d-pad steers and moves the
// focus as the arrows do (once a press), the shoulder buttons turn a page.
std::optional<engine::RawInput> buttonInput(const SDL_ControllerButtonEvent& button);
// A stick's axis as the game reads it: 0 inside the dead zone, from there evenly to -1 or 1.
float stickValue(Sint16 axis);

class DesktopControls {
public:
    // gameWidth x gameHeight: the game's screen, fixed for the run. density: its pixels per
    // inch at the start's scale (0: unknown); it follows the picture's scale from then on.
    DesktopControls(SDL_Window* window, SDL_Renderer* renderer, engine::Engine& engine,
                    int gameWidth, int gameHeight, float density);
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // Handles every pending event. Returns whether the window asked to be drawn again (shown,
    // exposed, resized).
    bool pump();
    // Where the game is drawn in the window now.
    const WindowFit& fit() const { return fit_; }

private:
    void handle(const SDL_Event& e, bool& redraw);
    void pointer(const SDL_Event& e);
    void refit();
    void toggleFullscreen();
    // After a fullscreen request: once the window manager has had its time, takes the size
    // the window really has; whether a redraw is due.
    bool settleSize();
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void stick(SDL_JoystickID id, float value);
    // A drawable position from one in window coordinates (points, on a high-density screen).
    engine::Vec2 drawable(float windowX, float windowY) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    engine::Engine& engine_;
    WindowFit fit_;
    float density_;
    // Presses that began on the picture: the moves and lifts of those that began on a bar are
    // dropped, so that a bar hits nothing.
    std::set<SDL_FingerID> fingers_;
    bool mouseOnPicture_ = false;
    bool controllersOn_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_JoystickID, float> sticks_;  // where each stick was last told to be
    Uint64 settleBy_ = 0;                     // SDL's ticks; 0: no request pending
};

}  // namespace app
