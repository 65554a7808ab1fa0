/*
 * Only the position is taken over; rotation and scale stay the object's own, and without a point
 * it stays put.
 */
#include "Scripts/Game/PointAttacheScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void PointAttacheScript::onUpdate() {
    if (pointAttache) transform().setPosition(pointAttache->transform().position());
}

void PointAttacheScript::describe(engine::Fields& f) const {
    f.add("pointAttache", pointAttache);
}
