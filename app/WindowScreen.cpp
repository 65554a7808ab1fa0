#include "app/WindowScreen.h"

#include "Scripts/General/Variables.h"
#include "app/WindowFit.h"

namespace app {

SDL_Rect windowSize(const Options& o) {
    if (o.screenWidth && o.screenHeight) return {0, 0, *o.screenWidth, *o.screenHeight};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const WindowSize size = openingWindowSize(usable.w, usable.h);
    return {0, 0, size.width, size.height};
}

engine::Screen windowScreen(SDL_Window* window, SDL_Renderer* renderer, const Options& o,
                            int windowWidth) {
    int drawableW = 1, drawableH = 1;
    SDL_GetRendererOutputSize(renderer, &drawableW, &drawableH);
    // The game keeps the screen it starts with; resizing only scales its picture.
    const engine::Viewport band =
        engine::letterbox(drawableW, drawableH, Variables::kTallestAspect);
    engine::Screen screen;
    screen.width = band.width;
    screen.height = band.height;
    float ddpi = 0.f, hdpi = 0.f, vdpi = 0.f;
    if (o.dpi) {
        screen.dpi = *o.dpi;
    } else if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, &hdpi, &vdpi) == 0) {
        // Touch positions are drawable pixels, which a high-density window has more of.
        screen.dpi = (hdpi + vdpi) * 0.5f * screen.width / windowWidth;
    }
    return screen;
}

}  // namespace app
