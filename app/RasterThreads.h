#pragma once
// How many helper threads Mesa's software rasteriser (llvmpipe) draws with. It starts one for
// every core and wakes them all for each present, which costs more than it saves on a window
// that redraws a few rectangles a frame: on the start screen at 450x900, two helpers cost one
// to two points of a core. A larger window needs them to keep up while the whole play field
// moves. Other GL drivers do not read the setting, and a player's own LP_NUM_THREADS is kept.

struct SDL_Window;

namespace app {

// Up to this many window pixels the game's own thread rasterises (a 450x900 window is 405,000).
inline constexpr long long kRasterAlonePixels = 500'000;
// Above it, a helper for each this many pixels, at least two and at most one a core.
inline constexpr long long kPixelsPerRasterHelper = 250'000;

int rasterHelpersFor(long long windowPixels, int cores);

// Sets LP_NUM_THREADS for the window's size, unless it is set; call before the renderer
// exists (its GL context reads it).
void chooseRasterHelpers(SDL_Window* window);

}  // namespace app
