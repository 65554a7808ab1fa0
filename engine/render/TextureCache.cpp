/*
 * Uploads pictures to the renderer on first request and answers later requests from a map keyed by
 * address. Both get() overloads look there first and fall back to make(), which also works out
 * once whether the picture is opaque. Each entry shares ownership of its key's object, and sweep()
 * uses that reference count to find textures nobody needs.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Whether every pixel of the surface is fully opaque: such a picture may be drawn without
// blending, which gives the same pixels for less work.
bool fullyOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    // A colour key becomes see-through pixels in the texture; a palette may hold alpha.
    if (SDL_HasColorKey(surface) || format->BytesPerPixel == 1) return false;
    if (!format->Amask) return true;
    // The scan below reads whole 32-bit pixels, so other sizes with alpha count as not opaque. A
    // false answer only costs blending.
    if (format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; opaque && y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row = reinterpret_cast<const Uint32*>(rows + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // All alpha bits must be set: with an 8-bit alpha, 254 already makes the picture not
            // opaque.
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::get(const std::shared_ptr<SDL_Surface>& surface, bool* opaque) {
    if (!surface) return nullptr;
    if (auto it = entries_.find(surface.get()); it != entries_.end()) {
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    return make(surface.get(), surface, surface.get(), opaque);
}

SDL_Texture* TextureCache::get(const Sprite& sprite, bool* opaque) {
    if (auto it = entries_.find(sprite.textureKey()); it != entries_.end()) {
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    // Asked for only on a miss, so a cached sprite does not need its pixels again.
    SDL_Surface* surface = sprite.surface();
    if (!surface) return nullptr;
    SDL_Texture* texture = make(sprite.textureKey(), sprite.textureOwner(), surface, opaque);
    // Told only after success; after a failure nothing is cached and the next call tries again.
    if (texture) sprite.pixelsUploaded();
    return texture;
}

SDL_Texture* TextureCache::make(const void* key, std::shared_ptr<const void> owner,
                                SDL_Surface* surface, bool* opaque) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        // One warning per cache, however many pictures fail, since a failing upload may be retried
        // every frame.
        if (!warned_) Log::warning(std::string("Texture could not be made: ") + SDL_GetError());
        warned_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const bool solid = fullyOpaque(surface);
    if (opaque) *opaque = solid;
    entries_.emplace(key, Entry{std::move(owner), texture, solid});
    ++created_;
    return texture;
}

bool TextureCache::knownOpaque(const void* key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.opaque;
}

void TextureCache::sweep() {
    std::erase_if(entries_, [](auto& item) {
        // The entry itself accounts for one reference, so a count of 1 means no one else holds the
        // owner. The texture is destroyed here because erasing the entry would not do it.
        if (item.second.owner.use_count() > 1) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
