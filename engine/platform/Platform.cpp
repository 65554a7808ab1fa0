#include "engine/platform/Platform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

void Platform::setDataPath(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    files::makeDirectories(path);
    dataPath_ = std::move(path);
}

void Platform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    Log::info("opening " + url);
    if (openForReal_ && SDL_OpenURL(url.c_str()) != 0) {
        Log::warning(std::string("cannot open ") + url + ": " + SDL_GetError());
    }
}

std::string defaultDataPath() {
    char* p = SDL_GetPrefPath("Vostel", "GlowCrater");
    if (!p) {
        Log::warning(std::string("no preference folder: ") + SDL_GetError());
        return "";
    }
    std::string out = p;
    SDL_free(p);
    return out;
}

}  // namespace engine
