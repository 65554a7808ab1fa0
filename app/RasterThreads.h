#pragma once
// How many helper threads Mesa's software rasteriser (llvmpipe) draws with. It starts one for
// every core and wakes them all for each present, which costs more than it saves on a small
// window that redraws a few rectangles a frame; a larger one needs them to keep up while the
// whole play field scrolls (a 450x900 window drawn alone dropped 5 to 7 frames in 600 on a
// slower machine, none with two helpers). Other GL drivers do not read the setting, and a
// player's own LP_NUM_THREADS is kept.

struct SDL_Window;

namespace app {

// Up to this many window pixels the game's own thread rasterises (a 320x640 window is 204,800).
inline constexpr long long kRasterAlonePixels = 210'000;
// Above it, a helper for each this many pixels, at least two and at most one a core.
inline constexpr long long kPixelsPerRasterHelper = 250'000;

int rasterHelpersFor(long long windowPixels, int cores);

// Sets LP_NUM_THREADS for the window's size, unless it is set; call before the renderer
// exists (its GL context reads it).
void chooseRasterHelpers(SDL_Window* window);

}  // namespace app
