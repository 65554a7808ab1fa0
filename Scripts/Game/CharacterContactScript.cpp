/*
 * Finds the PlateformeScript two parents above the sensor at the start and passes each trigger
 * entry on to its GameOverFeu; if either parent or the script is absent, contacts have no effect.
 */
#include "Scripts/Game/CharacterContactScript.h"

#include "Scripts/Game/PlateformeScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void CharacterContactScript::onStart() {
    engine::GameObject* alien = gameObject().parent();
    engine::GameObject* platform = alien ? alien->parent() : nullptr;
    plateformeScript = platform ? platform->getComponent<PlateformeScript>() : nullptr;
}

void CharacterContactScript::onTriggerEnter(engine::Collider& /*other*/) {
    if (plateformeScript) plateformeScript->GameOverFeu();
}

void CharacterContactScript::describe(engine::Fields& f) const {
    f.add("plateformeScript", plateformeScript);
}
