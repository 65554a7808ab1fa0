/*
 * Compares the label's active state with the controller's attract run at start and on every
 * update, switching it only on a difference; without a controller the label is hidden.
 */
#include "Scripts/Game/AttractLabelScript.h"

#include "Scripts/Game/GameControler.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void AttractLabelScript::onStart() {
    show();
}

void AttractLabelScript::onUpdate() {
    show();
}

void AttractLabelScript::show() {
    if (!label) return;
    const bool wanted = controler && controler->IsAttractRun();
    if (label->activeSelf() != wanted) label->setActive(wanted);
}

void AttractLabelScript::describe(engine::Fields& f) const {
    f.add("controler", controler);
    f.add("label", label);
}
