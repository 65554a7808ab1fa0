#pragma once
// The size the window really has on the display. SDL takes the display's size for the
// window's own as soon as it asks for fullscreen; without a window manager, or with one that
// ignores the request, the window keeps its size, and only the display server knows.

#include <SDL.h>

#include <optional>

namespace app {

// In window coordinates. nullopt where SDL's own size is the best there is (not on X11).
std::optional<SDL_Point> realWindowSize(SDL_Window* window);

}  // namespace app
