#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/MediaLibraries.h"

namespace engine {
namespace {

// The renderers take 32-bit pixels with alpha in either byte order as they are; anything else
// (palettes, no alpha) is turned into one of those once, here.
SDL_Surface* drawable(SDL_Surface* surface) {
    const Uint32 f = surface->format->format;
    if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return surface;
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<SDL_Surface> surface, float pixelsPerUnit)
    : name_(std::move(name)), surface_(std::move(surface)), pixelsPerUnit_(pixelsPerUnit) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Sprite::Sprite(std::string name, std::string path, int pixelWidth, int pixelHeight,
               float pixelsPerUnit)
    : name_(std::move(name)),
      path_(std::move(path)),
      width_(pixelWidth),
      height_(pixelHeight),
      pixelsPerUnit_(pixelsPerUnit) {}

const std::shared_ptr<SDL_Surface>& Sprite::sharedSurface() const {
    if (surface_ || failed_ || path_.empty()) return surface_;
    initImageLibrary();
    SDL_Surface* loaded = IMG_Load(path_.c_str());
    if (!loaded) {
        Log::warning("Picture \"" + name_ + "\" could not be decoded from " + path_ + ": " +
                     IMG_GetError());
        failed_ = true;
        return surface_;
    }
    SDL_Surface* pixels = drawable(loaded);
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
    surface_ = std::shared_ptr<SDL_Surface>(pixels, SDL_FreeSurface);
    return surface_;
}

void Sprite::release() {
    if (!path_.empty()) surface_.reset();
}

Vec2 Sprite::size() const {
    return {static_cast<float>(width_) / pixelsPerUnit_,
            static_cast<float>(height_) / pixelsPerUnit_};
}

bool Sprite::readPngSize(const std::string& path, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length, type, width, height (big-endian).
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0) return false;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return (static_cast<Uint32>(head[at]) << 24) | (static_cast<Uint32>(head[at + 1]) << 16) |
               (static_cast<Uint32>(head[at + 2]) << 8) | static_cast<Uint32>(head[at + 3]);
    };
    const Uint32 w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
