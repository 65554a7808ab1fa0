#include "app/GameWindow.h"

#include <SDL.h>

#include <string>

#include "app/RasterThreads.h"
#include "app/WindowIcon.h"
#include "engine/core/Log.h"

namespace app {

GameWindow::GameWindow(int width, int height) {
    window_ = SDL_CreateWindow("Glow Crater", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        engine::Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    setWindowIcon(window_);
    // Smaller, the game's picture would be too small to play.
    SDL_SetWindowMinimumSize(window_, 180, 240);
    // Shown once it has its icon, so that the desktop shows the icon from the start.
    SDL_ShowWindow(window_);
    chooseRasterHelpers(window_);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        engine::Log::warning(std::string("no hardware renderer, drawing in software: ") +
                             SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) engine::Log::error(std::string("cannot draw: ") + SDL_GetError());
}

GameWindow::~GameWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

}  // namespace app
