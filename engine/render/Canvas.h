#pragma once
// The root of a group of UI elements. A screen-space canvas keeps its elements fixed on the
// screen: their world positions are taken relative to the camera's centre, so a camera jolt does
// not move them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Canvas : public Component {
public:
    Canvas() : Component(kHoldsCanvas) {}
    const char* typeName() const override { return "Canvas"; }
    void describe(Fields& f) const override;

    int sortingOrder = 0;  // canvases draw above world sprites of the same order
    bool screenSpace = true;
};

// The canvas an object draws in, if any.
Canvas* canvasOf(const GameObject& object);
// Where an object's drawing lands in the world: its position, moved with the camera when it
// sits in a screen-space canvas.
Vec3 drawnPosition(const GameObject& object);

}  // namespace engine
