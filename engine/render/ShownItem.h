#pragma once
// What a drawable showed when the canvas was last drawn: enough to tell, next frame, whether
// its pixels may have changed and where.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Drawable;

struct ShownItem {
    const Drawable* drawable;
    std::optional<std::uint64_t> look;  // none: unknown, drawn again every frame
    SDL_Rect reach;                     // canvas pixels it may touch
    SDL_Rect cover;                     // canvas pixels it paints opaquely, if any
    int stillFor = 0;                   // frames it has shown the same
    // Where it may touch, when it draws a few small copies far apart (stars): what changes
    // where it moves. Empty: anywhere in `reach`.
    std::vector<SDL_Rect> parts;
};

}  // namespace engine
