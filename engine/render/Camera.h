#pragma once
// The orthographic camera: it shows orthographicSize world units above and below its position,
// and as much sideways as the screen's aspect gives.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct Screen;

class Camera : public Component {
public:
    const char* typeName() const override { return "Camera"; }
    void describe(Fields& f) const override;

    float orthographicSize = 63.f;  // half-height in world units
    Color backgroundColor = Color::bytes(20, 12, 40);

    // Pixels (origin bottom-left) to world, at the camera's plane, and back.
    Vec3 screenToWorld(Vec2 pixels) const;
    Vec2 worldToScreen(Vec3 world) const;
    // The same, seen from another camera position (the camera as drawn between game frames).
    Vec2 worldToScreen(Vec3 world, Vec3 eye) const;
    float pixelsPerUnit() const;
    float halfWidth() const;

private:
    const Screen& screen() const;
};

}  // namespace engine
