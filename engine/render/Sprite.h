#pragma once
// A picture and its size in world units. Pictures are rasterised at a fixed number of pixels
// per world unit; the surface is shared by every renderer that shows the sprite.

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<SDL_Surface> surface, float pixelsPerUnit);

    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_.get(); }
    // The shared surface itself, for caches that must keep it alive while they hold a texture.
    const std::shared_ptr<SDL_Surface>& sharedSurface() const { return surface_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Size in world units at scale 1.
    Vec2 size() const;

private:
    std::string name_;
    std::shared_ptr<SDL_Surface> surface_;
    float pixelsPerUnit_;
};

}  // namespace engine
