/*
 * Adds up frame time and turns its object by pas degrees each time the sum reaches cadence.
 */
#include "Scripts/General/WaitSignScript.h"

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void WaitSignScript::onUpdate() {
    temps += engine().time().deltaTime;
    if (cadence <= 0.f || temps < cadence) return;
    // Keeping the excess stops the beat from drifting: a sum of 0.112 against a cadence of 0.1
    // leaves 0.012.
    temps -= cadence;
    transform().setLocalRotation(engine::math::wrapAngle(transform().localRotation() + pas));
}

void WaitSignScript::describe(engine::Fields& f) const {
    f.add("pas", pas);
    f.add("cadence", cadence);
    f.add("temps", temps);
}
