/*
 * Keeps a picture's pixels in memory only while they are needed. sharedSurface() decodes them from
 * the file on demand, pixelsUploaded() drops them once a texture has them, and release() also
 * drops the key that texture is known by. A picture without a path could not be read again, so
 * both leave its pixels alone. The size is given at construction, so size() needs no decoding;
 * readPictureSize() takes it from a file's first bytes.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileStreams.h"
#include "engine/platform/SdlFiles.h"
#include "engine/render/MediaLibraries.h"
#include "engine/render/PictureIslands.h"

namespace engine {
namespace {

// The renderers take 32-bit pixels with alpha in either byte order as they are; anything else
// (palettes, no alpha) is turned into one of those once, here.
SDL_Surface* drawable(SDL_Surface* surface) {
    // Takes over the surface: the caller must go on with the returned one, since a conversion
    // frees the old. If the conversion fails, the picture is used as it was decoded.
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
    // After one failed decoding the result stays null, so a bad file is neither read nor warned of
    // again, even after release().
    if (surface_ || failed_ || path_.empty()) return surface_;
    initImageLibrary();
    std::string why;
    SDL_RWops* file = files::openToReadRW(path_, &why);
    SDL_Surface* loaded = file ? IMG_Load_RW(file, 1) : nullptr;
    if (!loaded) {
        // When the file did not open, `why` already holds the reason from openToReadRW().
        if (file) why = IMG_GetError();
        Log::warning("Picture \"" + name_ + "\" could not be decoded from " + path_ + ": " + why);
        failed_ = true;
        return surface_;
    }
    SDL_Surface* pixels = drawable(loaded);
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
    surface_ = std::shared_ptr<SDL_Surface>(pixels, SDL_FreeSurface);
    return surface_;
}

void Sprite::release() {
    if (path_.empty()) return;
    surface_.reset();
    // The next textureOwner() call then makes a new key.
    owner_.reset();
    uploaded_ = false;
}

const std::shared_ptr<const void>& Sprite::textureOwner() const {
    // Only the address of this byte matters: it is the key textureKey() returns.
    if (!owner_) owner_ = std::make_shared<char>();
    return owner_;
}

void Sprite::pixelsUploaded() const {
    uploaded_ = true;
    if (!path_.empty()) surface_.reset();
}

const std::vector<SDL_Rect>& Sprite::islands() const {
    if (!islandsFound_) {
        // Noted before surface() below, which may read the file: pixels that were in memory
        // already stay there.
        const bool held = loaded();
        islands_ = pictureIslands(surface());
        islandsFound_ = true;
        // Read again only for this: a texture holds the picture already.
        if (!held && uploaded_ && !path_.empty()) surface_.reset();
    }
    return islands_;
}

Vec2 Sprite::size() const {
    return {static_cast<float>(width_) / pixelsPerUnit_,
            static_cast<float>(height_) / pixelsPerUnit_};
}

bool Sprite::readPictureSize(const std::string& path, int& width, int& height, std::string* error) {
    // Thirty bytes reach the last field needed, the height of a lossy or extended WebP, which ends
    // at byte 29; a PNG's ends at byte 23.
    std::array<unsigned char, 30> head{};
    std::FILE* in = files::openToRead(path, error);
    if (!in) return false;
    const size_t got = std::fread(head.data(), 1, head.size(), in);
    std::fclose(in);
    auto be32 = [&](size_t at) {
        return (static_cast<Uint32>(head[at]) << 24) | (static_cast<Uint32>(head[at + 1]) << 16) |
               (static_cast<Uint32>(head[at + 2]) << 8) | static_cast<Uint32>(head[at + 3]);
    };
    auto le16 = [&](size_t at) {
        return static_cast<Uint32>(head[at]) | (static_cast<Uint32>(head[at + 1]) << 8);
    };
    auto le24 = [&](size_t at) { return le16(at) | (static_cast<Uint32>(head[at + 2]) << 16); };
    Uint32 w = 0, h = 0;
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 24 && std::memcmp(head.data(), kPng, 8) == 0 &&
        std::memcmp(head.data() + 12, "IHDR", 4) == 0) {
        // PNG: the IHDR chunk first, width and height big-endian.
        w = be32(16);
        h = be32(20);
    } else if (got >= 30 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
               std::memcmp(head.data() + 8, "WEBP", 4) == 0) {
        const unsigned char* chunk = head.data() + 12;
        if (std::memcmp(chunk, "VP8L", 4) == 0 && head[20] == 0x2F) {
            // Lossless: 14 bits of width - 1, then 14 of height - 1, little-endian.
            const Uint32 bits = le16(21) | (le16(23) << 16);
            // A picture of 100 by 50 stores 99 and 49, so `bits` is 49 * 16384 + 99 = 802915; the
            // mask gives back 99, and the shift by 14 gives 49.
            w = (bits & 0x3FFF) + 1;
            h = ((bits >> 14) & 0x3FFF) + 1;
        } else if (std::memcmp(chunk, "VP8X", 4) == 0) {
            // Extended: the canvas, 24 bits each of width - 1 and height - 1.
            w = le24(24) + 1;
            h = le24(27) + 1;
        } else if (std::memcmp(chunk, "VP8 ", 4) == 0 && head[23] == 0x9D && head[24] == 0x01 &&
                   head[25] == 0x2A) {
            // Lossy: after the frame tag's start code, 14 bits each.
            w = le16(26) & 0x3FFF;
            h = le16(28) & 0x3FFF;
        }
    }
    // Both are still 0 when no header matched. The upper bound keeps the casts to int in range,
    // and on failure the caller's width and height stay untouched.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        if (error) *error = "not a PNG or WebP picture";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
