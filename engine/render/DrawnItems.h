#pragma once
// What a frame draws: every drawable of the shown objects of the current and the kept scene,
// with the pose it is drawn at, in drawing order (by sorting order, a canvas element taking its
// canvas's; world sprites before canvas elements of the same order; then hierarchy order,
// current scene first).

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Pose.h"

namespace engine {

class Camera;
class Drawable;
class Engine;

struct DrawnItem {
    const Drawable* drawable;
    Pose pose;
    int order;
    int layer;  // 0: world sprite, 1: canvas element
};

// Where the camera is drawn from at this alpha (see DrawnPoses).
Vec3 eyeAt(const Engine& engine, const Camera& camera, float alpha);

// Into `items`, emptied first (a buffer kept from frame to frame spares the allocations), for
// an output of outW x outH pixels (the engine's screen when 0): pictures of screen-space
// canvases land on that output's whole pixels.
void collectInto(std::vector<DrawnItem>& items, Engine& engine, const Camera& camera, float alpha,
                 int outW, int outH);

}  // namespace engine
