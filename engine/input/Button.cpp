/*
 * Decides whether a button can be hit and whether a world point lies on it, by bringing the point
 * into the button's own axes and comparing it with half the scaled size.
 */
#include "engine/input/Button.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/render/Canvas.h"

namespace engine {

void Button::describe(Fields& f) const {
    f.add("binding", binding);
    f.add("size", size);
    f.add("interactable", interactable);
}

bool Button::shown() const {
    return interactable && gameObject().activeInHierarchy();
}

Vec3 Button::centre() const {
    return drawnPosition(gameObject());
}

bool Button::contains(Vec3 world) const {
    const Vec3 s = transform().lossyScale();
    const Vec3 c = centre();
    // Undo the object's rotation so that a tilted button keeps its own rectangle.
    const float r = -transform().rotation() * math::kDeg2Rad;
    const float dx = world.x - c.x, dy = world.y - c.y;
    const float lx = math::cos(r) * dx - math::sin(r) * dy;
    const float ly = math::sin(r) * dx + math::cos(r) * dy;
    // A mirrored object has a negative scale, hence fabs: size 10 at scale -2 reaches 10 units
    // either side of the centre, edge included.
    return std::fabs(lx) <= size.x * std::fabs(s.x) * 0.5f &&
           std::fabs(ly) <= size.y * std::fabs(s.y) * 0.5f;
}

}  // namespace engine
