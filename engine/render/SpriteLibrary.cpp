/*
 * Finds pictures by name under the asset directory and keeps one Sprite for each name. The
 * screen's pixels per unit choose one of the numbered folders under images, and locate() looks
 * there first, then in images itself. Opening a picture reads only its header; the Sprite decodes
 * the pixels later. Sprites are replaced in place, so pointers handed out by get() and add() go on
 * working when the density changes.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

SpriteLibrary& SpriteLibrary::shared() {
    static SpriteLibrary library;
    return library;
}

void SpriteLibrary::setAssetDir(std::string dir) {
    assetDir_ = std::move(dir);
    // Names remembered as missing are forgotten, since the new directory may have them.
    std::erase_if(sprites_, [](const auto& entry) { return !entry.second; });
    findDensities();
    setScreenPixelsPerUnit(screenPixelsPerUnit_);
}

void SpriteLibrary::findDensities() {
    densities_.clear();
    std::error_code error;
    // With the error code given, a missing images folder yields no entries and throws nothing,
    // which leaves the list empty.
    for (const auto& entry : std::filesystem::directory_iterator(assetDir_ + "/images", error)) {
        if (!entry.is_directory(error)) continue;
        const std::string name = entry.path().filename().string();
        int value = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
        // The whole name must be a number: "24" counts, "24x" stops early at the x and is passed
        // over.
        if (ec == std::errc() && end == name.data() + name.size() && value > 0) {
            densities_.push_back(value);
        }
    }
    std::sort(densities_.begin(), densities_.end());
}

int SpriteLibrary::chooseDensity(float pixelsPerUnit) const {
    if (densities_.empty()) return 0;
    if (pixelsPerUnit <= 0.f) return densities_.back();
    // The list is sorted upwards, so the first match is the smallest that suffices: of 16 and 32,
    // a wish for 20 gives 32, and so does one for 40, through the last return.
    for (int d : densities_) {
        // A hair below a density still counts as it (17.14 px per unit is not worth 24).
        if (static_cast<float>(d) >= pixelsPerUnit - 0.01f) return d;
    }
    return densities_.back();
}

void SpriteLibrary::setScreenPixelsPerUnit(float pixelsPerUnit) {
    screenPixelsPerUnit_ = pixelsPerUnit;
    const int chosen = chooseDensity(pixelsPerUnit);
    if (chosen == density_) return;
    density_ = chosen;
    for (auto& [name, sprite] : sprites_) {
        // Skips names that were not found and pictures given through add(), which have no file to
        // open at another density.
        if (!sprite || sprite->path().empty()) continue;
        // Assigning into the existing object keeps its address. If the new file cannot be opened,
        // the old picture stays.
        if (auto moved = open(name)) *sprite = std::move(*moved);
    }
}

bool SpriteLibrary::locate(const std::string& name, std::string& path, float& pixelsPerUnit) const {
    // The build writes lossless WebP; a PNG is read as well.
    auto find = [&](const std::string& stem) {
        std::error_code error;
        for (const char* kind : {".webp", ".png"}) {
            path = stem + kind;
            if (std::filesystem::exists(path, error)) return true;
        }
        return false;
    };
    if (density_ > 0) {
        pixelsPerUnit = static_cast<float>(density_);
        if (find(assetDir_ + "/images/" + std::to_string(density_) + "/" + name)) return true;
    }
    // A picture outside the density folders has its own fixed scale, so pixelsPerUnit must be set
    // back before this second search.
    pixelsPerUnit = kPixelsPerUnit;
    return find(assetDir_ + "/images/" + name);
}

std::unique_ptr<Sprite> SpriteLibrary::open(const std::string& name) const {
    std::string path;
    float ppu = kPixelsPerUnit;
    if (!locate(name, path, ppu)) {
        Log::warning("Picture \"" + name + "\" could not be loaded from " + path +
                     ": no such file");
        return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    if (!Sprite::readPictureSize(path, w, h, &why)) {
        Log::warning("Picture \"" + name + "\" could not be loaded from " + path + ": " + why);
        return nullptr;
    }
    return std::make_unique<Sprite>(name, path, w, h, ppu);
}

const Sprite* SpriteLibrary::get(const std::string& name) {
    // A null entry is returned as well, so a picture that failed to open is not searched for, or
    // warned of, on every call.
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    auto& slot = sprites_[name];
    slot = open(name);
    return slot.get();
}

const Sprite* SpriteLibrary::add(const std::string& name, SDL_Surface* surface,
                                 float pixelsPerUnit) {
    if (!surface) return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    // The library takes over the surface here; it is freed when its last holder lets go, so the
    // caller must not free it.
    Sprite sprite(name, std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface), pixelsPerUnit);
    auto& slot = sprites_[name];
    if (slot) {
        *slot = std::move(sprite);
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return slot.get();
}

void SpriteLibrary::trim(const std::set<const Sprite*>& keep) {
    for (auto& [name, sprite] : sprites_) {
        // A released sprite stays in the map and valid: its pixels are read again at the next use.
        if (sprite && !keep.count(sprite.get())) sprite->release();
    }
}

size_t SpriteLibrary::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& [name, sprite] : sprites_) {
        // loaded() is asked first because surface() would decode a picture that is not in memory,
        // and so change what is being measured.
        if (!sprite || !sprite->loaded()) continue;
        const SDL_Surface* s = sprite->surface();
        bytes += static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    }
    return bytes;
}

}  // namespace engine
