#pragma once
// A component that draws itself: sprite renderers and the UI's images and texts. The scene
// renderer gathers the drawables of shown objects, sorts them and calls draw() on each.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Pose.h"

namespace engine {

struct DrawContext;
class LookHash;

class Drawable : public Component {
public:
    // pose: where the object's drawing lands in the world (see drawnPosition()), turned and
    // scaled as drawn; between game frames it lies between the transform's last two poses.
    virtual void draw(const DrawContext& context, const Pose& pose) const = 0;

    // Outside any canvas, world sprites sort by their own order; UI elements sort after the
    // world sprites of their order.
    virtual int worldSortingOrder() const { return 0; }
    virtual bool isUIElement() const { return true; }
    // Adds everything of the drawable itself that its drawing depends on (the scene renderer adds
    // where it lands). By default the look is unknown and every frame counts as changed.
    virtual void addLook(LookHash& hash) const;

protected:
    Drawable() : Component(kDraws) {}
};

}  // namespace engine
