#include "engine/render/Sprite.h"

#include <SDL.h>

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<SDL_Surface> surface, float pixelsPerUnit)
    : name_(std::move(name)), surface_(std::move(surface)), pixelsPerUnit_(pixelsPerUnit) {}

int Sprite::pixelWidth() const {
    return surface_ ? surface_->w : 0;
}
int Sprite::pixelHeight() const {
    return surface_ ? surface_->h : 0;
}

Vec2 Sprite::size() const {
    return {static_cast<float>(pixelWidth()) / pixelsPerUnit_,
            static_cast<float>(pixelHeight()) / pixelsPerUnit_};
}

}  // namespace engine
