#pragma once
// The game's window and the renderer that draws into it, made together and destroyed together.

struct SDL_Window;
struct SDL_Renderer;

namespace app {

class GameWindow {
public:
    // Opens a window of this size with its icon and minimum size, then a renderer for it: the
    // hardware's, waiting for the display, else software. ok() tells whether both were made;
    // the log says why not. SDL's video must be started.
    GameWindow(int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return window_ && renderer_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace app
