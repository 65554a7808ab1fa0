#pragma once
// Where the camera stands as seen by a screen element. A screen-space canvas already rides with
// the camera, so there the camera's centre is always the canvas's origin; elsewhere it is the
// camera's own height.

namespace engine {
class GameObject;
}

float cameraHeightFor(const engine::GameObject& element);
