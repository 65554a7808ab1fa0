/*
 * Holds the menu's gravity and its way out: once SetReady has let input in, the back key or
 * ClickQuit closes the curtain, and QuitMenu loads the play scene.
 */
#include "Scripts/Menu/MenuControler.h"

#include "Scripts/General/SoundsScript.h"
#include "Scripts/Menu/CanvasTransitionMenuScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

MenuControler* MenuControler::instance = nullptr;

void MenuControler::onCreate() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        gameObject().destroy();
    }
    // The paint drops of the unlock fall under the menu's own gravity.
    scene().physics().setGravity({0.f, -240.f});
}

void MenuControler::onDestroy() {
    // A duplicate destroyed by onCreate leaves the first controller's pointer in place.
    if (instance == this) instance = nullptr;
}

void MenuControler::onUpdate() {
    if (engine().input().backPressed() && ready) ClickQuit();
}

void MenuControler::ClickQuit() {
    if (!ready) return;
    // Lowered first, so a second tap or back press cannot start the closing again.
    ready = false;
    if (canvasTransitionMenuScript) {
        canvasTransitionMenuScript->gameObject().setActive(true);
        canvasTransitionMenuScript->Fermeture();
    }
    PlayClickIfAny();
}

void MenuControler::QuitMenu() {
    engine().scenes().load("GameScene");
}

void MenuControler::describe(engine::Fields& f) const {
    f.add("instance", instance);
    f.add("ready", ready);
    f.add("canvasTransitionMenuScript", canvasTransitionMenuScript);
}
