#pragma once
// What a drawable needs to put itself on the output: the renderer, its textures and the
// camera's mapping from world units to the output's pixels (origin top-left, y down).

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class TextureCache;

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    const Camera* camera = nullptr;
    // Output pixels per screen pixel (1 unless the output is not the engine's screen size).
    float outputScaleX = 1.f;
    float outputScaleY = 1.f;
    int outputHeight = 0;
    // Where the camera is drawn from, when not where its transform is (between game frames).
    std::optional<Vec3> eye;

    // Output pixels per world unit, across and up.
    float pixelsPerUnitX() const;
    float pixelsPerUnitY() const;
    SDL_FPoint toOutput(Vec3 world) const;

    // Draws a picture centred on a world point at a size in world units (a negative side
    // mirrors it), turned counter-clockwise by rotation degrees and tinted. snapToPixels keeps
    // unrotated pictures drawn at their own size on whole pixels (crisp text).
    void drawSurface(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre, Vec2 size,
                     float rotation, bool flipX, bool flipY, Color tint,
                     bool snapToPixels = false) const;
    // A filled rectangle of the colour, placed like drawSurface.
    void fillRect(Vec3 centre, Vec2 size, float rotation, Color color) const;
};

}  // namespace engine
