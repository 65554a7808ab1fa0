#pragma once
// A picture and its size in world units. A picture from a file knows its size from the file's
// header and decodes its pixels when first drawn; release() frees them again (the next use reads
// the file anew), so a picture nobody shows costs no memory. The surface is shared by every
// renderer that shows the sprite.

#include <SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class Sprite {
public:
    // A picture already in memory; it is never released.
    Sprite(std::string name, std::shared_ptr<SDL_Surface> surface, float pixelsPerUnit);
    // A picture of a PNG or WebP file, of this many pixels, read when first used.
    Sprite(std::string name, std::string path, int pixelWidth, int pixelHeight,
           float pixelsPerUnit);

    const std::string& name() const { return name_; }
    // The pixels, decoded now if need be; null when the file cannot be decoded (one warning).
    SDL_Surface* surface() const { return sharedSurface().get(); }
    // The shared surface itself, for caches that must keep it alive while they hold a texture.
    const std::shared_ptr<SDL_Surface>& sharedSurface() const;
    // Whether the pixels are in memory now.
    bool loaded() const { return surface_ != nullptr; }
    // Frees the pixels of a picture from a file (a texture made of them goes when its cache next
    // sweeps).
    void release();
    // What a renderer's texture of the picture is known by, and what keeps that texture: the
    // same from the pixels' first reading until release(), however often they are freed and
    // read again in between.
    const void* textureKey() const { return textureOwner().get(); }
    const std::shared_ptr<const void>& textureOwner() const;
    // A texture now holds the pixels: a picture from a file frees its own, and reads them again
    // only for another renderer's texture (a screenshot's).
    void pixelsUploaded() const;
    const std::string& path() const { return path_; }

    float pixelsPerUnit() const { return pixelsPerUnit_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Size in world units at scale 1.
    Vec2 size() const;
    // The parts of the picture that hold visible pixels (see pictureIslands), found once from
    // its pixels and kept while they are freed and read again.
    const std::vector<SDL_Rect>& islands() const;

    // Width and height of a PNG or WebP file from its header, without decoding it; false when
    // the file is missing or is neither.
    // On a failure *error tells why (the file cannot be read, or its header is not one of them).
    static bool readPictureSize(const std::string& path, int& width, int& height,
                                std::string* error = nullptr);

private:
    std::string name_;
    std::string path_;  // empty: made by the program
    mutable std::shared_ptr<SDL_Surface> surface_;
    mutable bool failed_ = false;
    mutable std::vector<SDL_Rect> islands_;
    mutable bool islandsFound_ = false;
    mutable std::shared_ptr<const void> owner_;
    mutable bool uploaded_ = false;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_;
};

}  // namespace engine
