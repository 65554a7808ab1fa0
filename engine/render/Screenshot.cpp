/*
 * Draws the engine's current frame into a 32-bit surface in memory and stores that surface as a
 * PNG. The software renderer only borrows the surface, so the pixels outlast it and are written
 * once it is gone. A step that fails logs a warning, and what was made before it is freed.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStreams.h"
#include "engine/render/MediaLibraries.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {
// Refuses a target that is not a regular file (a FIFO would hang the run), and tells a write
// that failed (a full disk), which SDL_image alone does not.
bool writePng(SDL_Surface* picture, const std::string& pngPath) {
    std::string why;
    std::FILE* file = files::openToWrite(pngPath, &why);
    bool ok = false;
    if (file) {
        SDL_RWops* rw = SDL_RWFromFP(file, SDL_FALSE);
        ok = rw && IMG_SavePNG_RW(picture, rw, 1) == 0;
        if (!ok) why = IMG_GetError();
        // closeWritten() stands first so that the file is closed even after a failed save; it gets
        // `why` only after a good one, which keeps the first reason.
        ok = files::closeWritten(file, ok ? &why : nullptr) && ok;
    }
    if (!ok) Log::warning("Screenshot could not be written to " + pngPath + ": " + why);
    return ok;
}
}  // namespace

bool saveScreenshot(Engine& engine, const std::string& pngPath) {
    initImageLibrary();
    const Screen& screen = engine.screen();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        Log::warning(std::string("Screenshot surface could not be made: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        Log::warning(std::string("Software renderer could not start: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return false;
    }
    {
        // The inner block ends the scene renderer, whose destructor frees its textures, before the
        // SDL renderer is destroyed.
        SceneRenderer scene;
        scene.draw(engine, renderer);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    const bool ok = writePng(target, pngPath);
    SDL_FreeSurface(target);
    return ok;
}

}  // namespace engine
