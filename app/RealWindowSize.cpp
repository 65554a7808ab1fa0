/*
 * Asks the X server for the window's present width and height, and answers nullopt when SDL runs
 * on another driver or a query fails.
 */
#include "app/RealWindowSize.h"

#include <SDL_syswm.h>

namespace app {

std::optional<SDL_Point> realWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL reads this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        return std::nullopt;
    }
    return SDL_Point{attributes.width, attributes.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace app
