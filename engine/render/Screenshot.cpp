#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MediaLibraries.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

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
        SceneRenderer scene;
        scene.draw(engine, renderer);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    const bool ok = IMG_SavePNG(target, pngPath.c_str()) == 0;
    if (!ok) Log::warning("Screenshot could not be written to " + pngPath + ": " + IMG_GetError());
    SDL_FreeSurface(target);
    return ok;
}

}  // namespace engine
