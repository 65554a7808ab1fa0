/*
 * Fallback look for drawables that don't override addLook(): costs redraws rather than risking a
 * stale picture.
 */
#include "engine/render/Drawable.h"

#include "engine/render/LookHash.h"

namespace engine {

void Drawable::addLook(LookHash& hash) const {
    hash.markAlwaysNew();
}

}  // namespace engine
