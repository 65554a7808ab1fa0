/*
 * Converts between pixels and world units with one scale for both axes, taken from the screen's
 * height, and with the screen's middle lying on the camera's position. The other conversions
 * divide or multiply by that scale, so orthographicSize must not be zero.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

const Screen& Camera::screen() const {
    return engine().screen();
}

float Camera::pixelsPerUnit() const {
    // With a height of 2160 and a size of 63 this is 2160 / 126, about 17.14 pixels per unit.
    return static_cast<float>(screen().height) / (2.f * orthographicSize);
}

float Camera::halfWidth() const {
    return static_cast<float>(screen().width) * 0.5f / pixelsPerUnit();
}

Vec3 Camera::screenToWorld(Vec2 px) const {
    const float ppu = pixelsPerUnit();
    const Vec3 c = transform().position();
    return {c.x + (px.x - screen().width * 0.5f) / ppu, c.y + (px.y - screen().height * 0.5f) / ppu,
            0.f};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    return worldToScreen(w, transform().position());
}

Vec2 Camera::worldToScreen(Vec3 w, Vec3 c) const {
    const float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + screen().width * 0.5f, (w.y - c.y) * ppu + screen().height * 0.5f};
}

void Camera::describe(Fields& f) const {
    f.add("orthographicSize", orthographicSize);
    f.add("backgroundColor", backgroundColor);
}

}  // namespace engine
