#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::get(const std::shared_ptr<SDL_Surface>& surface) {
    if (!surface) return nullptr;
    if (auto it = entries_.find(surface.get()); it != entries_.end()) return it->second.texture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!texture) {
        if (!warned_) Log::warning(std::string("Texture could not be made: ") + SDL_GetError());
        warned_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries_.emplace(surface.get(), Entry{surface, texture});
    ++created_;
    return texture;
}

void TextureCache::sweep() {
    std::erase_if(entries_, [](auto& item) {
        if (item.second.surface.use_count() > 1) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
