/*
 * Starts each library from a function-local static, so a failed start is remembered too and is not
 * tried again.
 */
#include "engine/render/MediaLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool initImageLibrary() {
    static const bool ok = [] {
        // IMG_Init returns a mask of the formats that are ready, not an error code, so the PNG bit
        // itself is tested.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            Log::warning(std::string("SDL_image could not start: ") + IMG_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

bool initFontLibrary() {
    static const bool ok = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

}  // namespace engine
