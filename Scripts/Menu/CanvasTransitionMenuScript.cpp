/*
 * Drives a CurtainMotion from the frame clock and acts on the event names it returns: opening ends
 * in FinOuverture, while closing, begun by Fermeture, ends in FinFermeture.
 */
#include "Scripts/Menu/CanvasTransitionMenuScript.h"

#include "Scripts/General/Variables.h"
#include "Scripts/Menu/MenuControler.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"

void CanvasTransitionMenuScript::onStart() {
    const Variables* v = Variables::instance;
    // 63 by 126 is used when there is no Variables instance.
    motion_.setUp(gameObject(), v ? v->GetGameWidth() : 63.f, v ? v->GetGameHeight() : 126.f);
}

void CanvasTransitionMenuScript::onUpdate() {
    const std::string event = motion_.step(engine().time().deltaTime);
    if (event == "opened") {
        FinOuverture();
    } else if (event == "closed") {
        FinFermeture();
    }
}

void CanvasTransitionMenuScript::Fermeture() {
    motion_.startClosing();
}

void CanvasTransitionMenuScript::FinOuverture() {
    motion_.transition = "pause";
    if (MenuControler::instance) MenuControler::instance->SetReady();
    // The object is switched off last, once the menu has been told it is ready.
    gameObject().setActive(false);
}

void CanvasTransitionMenuScript::FinFermeture() {
    if (MenuControler::instance) MenuControler::instance->QuitMenu();
}

void CanvasTransitionMenuScript::describe(engine::Fields& f) const {
    motion_.describe(f);
}
