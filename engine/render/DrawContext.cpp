#include "engine/render/DrawContext.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(math::clamp01(v) * 255.f + 0.5f);
}

// A white pixel, stretched and tinted for plain rectangles.
const std::shared_ptr<SDL_Surface>& whitePixel() {
    static const std::shared_ptr<SDL_Surface> pixel = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    }();
    return pixel;
}

}  // namespace

float DrawContext::pixelsPerUnitX() const {
    return camera->pixelsPerUnit() * outputScaleX;
}
float DrawContext::pixelsPerUnitY() const {
    return camera->pixelsPerUnit() * outputScaleY;
}

SDL_FPoint DrawContext::toOutput(Vec3 world) const {
    const Vec2 p = eye ? camera->worldToScreen(world, *eye) : camera->worldToScreen(world);
    return {p.x * outputScaleX, static_cast<float>(outputHeight) - p.y * outputScaleY};
}

void DrawContext::drawSurface(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre, Vec2 size,
                              float rotation, bool flipX, bool flipY, Color tint,
                              bool snapToPixels) const {
    if (tint.a <= 0.f) return;
    float w = size.x * pixelsPerUnitX();
    float h = size.y * pixelsPerUnitY();
    if (w < 0.f) {
        w = -w;
        flipX = !flipX;
    }
    if (h < 0.f) {
        h = -h;
        flipY = !flipY;
    }
    if (w < 0.01f || h < 0.01f) return;
    SDL_Texture* texture = textures->get(surface);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));

    const SDL_FPoint c = toOutput(centre);
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (snapToPixels && rotation == 0.f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        dst.w = std::round(dst.w);
        dst.h = std::round(dst.h);
    }
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    // SDL turns clockwise on a y-down output; the world turns counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void DrawContext::fillRect(Vec3 centre, Vec2 size, float rotation, Color color) const {
    drawSurface(whitePixel(), centre, size, rotation, false, false, color);
}

}  // namespace engine
