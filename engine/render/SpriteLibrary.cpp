#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/MediaLibraries.h"

namespace engine {

SpriteLibrary& SpriteLibrary::shared() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::setAssetDir(std::string dir) {
    assetDir_ = std::move(dir);
    std::erase_if(sprites_, [](const auto& entry) { return !entry.second; });
}

const Sprite* SpriteLibrary::get(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    initImageLibrary();
    const std::string path = assetDir_ + "/images/" + name + ".png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::warning("Picture \"" + name + "\" could not be loaded from " + path + ": " +
                     IMG_GetError());
        sprites_[name] = nullptr;
        return nullptr;
    }
    return store(name, loaded, kPixelsPerUnit);
}

const Sprite* SpriteLibrary::add(const std::string& name, SDL_Surface* surface,
                                 float pixelsPerUnit) {
    if (!surface) return nullptr;
    return store(name, surface, pixelsPerUnit);
}

const Sprite* SpriteLibrary::store(const std::string& name, SDL_Surface* surface,
                                   float pixelsPerUnit) {
    // One pixel layout for every picture keeps texture uploads cheap and blending uniform.
    SDL_Surface* pixels = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* converted =
                SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            pixels = converted;
        }
    }
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
    Sprite sprite(name, std::shared_ptr<SDL_Surface>(pixels, SDL_FreeSurface), pixelsPerUnit);
    auto& slot = sprites_[name];
    if (slot) {
        *slot = std::move(sprite);
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return slot.get();
}

}  // namespace engine
