#include "Scripts/Game/PauseControlScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/SoundsScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

bool PauseControlScript::wanted() const {
    // The attract run is not the player's to pause: a touch ends it.
    return controler && controler->IsGameStarted() && !controler->IsGameOver() &&
           !controler->IsGamePaused() && !controler->IsGameRestart() && !controler->IsAttractRun();
}

void PauseControlScript::onUpdate() {
    if (!button) return;
    const bool show = wanted();
    if (button->activeSelf() != show) button->setActive(show);
}

void PauseControlScript::ClickPause() {
    if (!wanted()) return;
    controler->StartPause();
    // Hidden at once, so that the pause screen's own button is the only one.
    if (button) button->setActive(false);
    PlayClickIfAny();
}

void PauseControlScript::describe(engine::Fields& f) const {
    f.add("controler", controler);
    f.add("button", button);
}
