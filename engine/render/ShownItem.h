#pragma once
// What a drawable showed when the canvas was last drawn: enough to tell, next frame, whether
// its pixels may have changed and where.

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace engine {

class Drawable;

struct ShownItem {
    const Drawable* drawable;
    std::optional<std::uint64_t> look;  // none: unknown, drawn again every frame
    SDL_Rect reach;                     // canvas pixels it may touch
    SDL_Rect cover;                     // canvas pixels it paints opaquely, if any
    int stillFor = 0;                   // frames it has shown the same
};

}  // namespace engine
