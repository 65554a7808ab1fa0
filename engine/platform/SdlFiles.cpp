/*
 * Wraps the stream from openToRead for SDL, which owns it from then on; if wrapping fails, it is
 * closed here.
 */
#include "engine/platform/SdlFiles.h"

#include "engine/platform/FileStreams.h"

namespace engine::files {

SDL_RWops* openToReadRW(const std::string& path, std::string* error) {
    std::FILE* f = openToRead(path, error);
    if (!f) return nullptr;
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) {
        if (error) *error = SDL_GetError();
        std::fclose(f);
    }
    return rw;
}

}  // namespace engine::files
