/*
 * Switches a panel between two messages by toggling its child objects. onCreate sizes the backdrop
 * and finds the children; before that, choosing a message records its type but shows nothing. The
 * recorded type later decides whether a tap closes the panel.
 */
#include "Scripts/General/MessageScript.h"

#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
// Null past the last child, which show() tolerates, so a panel built with fewer children still
// works.
engine::GameObject* childOf(engine::GameObject& o, int i) {
    return i < o.childCount() ? o.child(i) : nullptr;
}
void show(engine::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void MessageScript::onCreate() {
    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f, h = v ? v->GetGameHeight() : 126.f;
    if (engine::GameObject* fond = childOf(gameObject(), 0)) {
        imageFond = fond->getComponent<engine::UIImage>();
        // A unit square, overlapping every edge of the screen.
        fond->transform().setLocalScale({w + 10.f, h + 10.f, 0.f});
    }
    textNoInternet = childOf(gameObject(), 1);
    goWait = childOf(gameObject(), 2);
}

void MessageScript::ActiveNoInternet() {
    messageType = "NoInternet";
    show(textNoInternet, true);
    show(goWait, false);
}

void MessageScript::ActiveWait() {
    messageType = "Wait";
    show(goWait, true);
    show(textNoInternet, false);
}

void MessageScript::Click() {
    // The type is empty until a message is chosen, so a tap before then does nothing.
    if (messageType == "NoInternet") gameObject().setActive(false);
}

void MessageScript::describe(engine::Fields& f) const {
    f.add("imageFond", imageFond);
    f.add("messageType", messageType);
    f.add("textNoInternet", textNoInternet);
    f.add("goWait", goWait);
}
