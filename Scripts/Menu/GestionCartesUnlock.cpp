// The card grid's unlock sequence: the unlock button and the free-unlock counter.

#include <string>

#include "Scripts/General/Variables.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIText.h"

void GestionCartesScript::ClickUnlock() {}

void GestionCartesScript::GereTextFreeAliensDispo() {
    if (!textCombienFreeAliens) return;
    engine::GameObject& counter = textCombienFreeAliens->gameObject();
    const int unlocked = Variables::instance ? Variables::instance->GetCombienAliensUnlocked() : 1;
    if (unlocked >= 4) {
        if (counter.activeSelf()) counter.setActive(false);
        return;
    }
    if (!counter.activeSelf()) counter.setActive(true);
    // The unlocks left while fewer than four aliens are unlocked: 3, 2, 1 (0 with none).
    int left = 0;
    switch (unlocked) {
        case 1:
            left = 3;
            break;
        case 2:
            left = 2;
            break;
        case 3:
            left = 1;
            break;
        default:
            left = 0;
            break;
    }
    textCombienFreeAliens->text = std::to_string(left);
}
