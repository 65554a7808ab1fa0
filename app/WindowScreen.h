#pragma once
// The window's size at the start and the game's screen in it.

#include <SDL.h>

#include "app/Options.h"
#include "engine/platform/Screen.h"

namespace app {

// The command line's size, else a portrait window at 1:2, as tall as the display comfortably
// allows (openingWindowSize). SDL's video must be started.
SDL_Rect windowSize(const Options& o);

// The game's screen in a window `windowWidth` wide (in window coordinates): the tallest band
// of the drawable the game takes, at the command line's density, else the display's.
engine::Screen windowScreen(SDL_Window* window, SDL_Renderer* renderer, const Options& o,
                            int windowWidth);

}  // namespace app
