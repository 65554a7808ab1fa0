/*
 * Sizes the rasteriser's thread pool from the window's pixel area and passes the number on through
 * the environment.
 */
#include "app/RasterThreads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace app {

int rasterHelpersFor(long long windowPixels, int cores) {
    if (windowPixels <= kRasterAlonePixels) return 0;
    // Rounds up: 972,000 pixels (450x2160) want 4 helpers, 600,000 want 3.
    const long long wanted = (windowPixels + kPixelsPerRasterHelper - 1) / kPixelsPerRasterHelper;
    // std::clamp needs its low bound not above its high one, hence at least 2 even on one core.
    return static_cast<int>(std::clamp<long long>(wanted, 2, std::max(2, cores)));
}

void chooseRasterHelpers(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    const int helpers =
        rasterHelpersFor(static_cast<long long>(w) * h, std::max(1, SDL_GetCPUCount()));
    setenv("LP_NUM_THREADS", std::to_string(helpers).c_str(), 0);
}

}  // namespace app
