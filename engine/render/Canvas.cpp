/*
 * Finds an object's canvas by climbing its parents, and uses it to decide whether the object's
 * position is shifted by the camera's.
 */
#include "engine/render/Canvas.h"

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

void Canvas::describe(Fields& f) const {
    f.add("sortingOrder", sortingOrder);
    f.add("screenSpace", screenSpace);
}

Canvas* canvasOf(const GameObject& object) {
    // The climb starts at the object itself and the nearest canvas wins.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

Vec3 drawnPosition(const GameObject& object) {
    Vec3 p = object.transform().position();
    const Canvas* canvas = canvasOf(object);
    if (canvas && canvas->screenSpace) {
        // With no main camera the position is returned unshifted; z is left alone either way.
        if (const Camera* cam = object.scene().engine().mainCamera()) {
            const Vec3 c = cam->transform().position();
            p.x += c.x;
            p.y += c.y;
        }
    }
    return p;
}

}  // namespace engine
