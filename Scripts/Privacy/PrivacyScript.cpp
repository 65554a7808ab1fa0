#include "Scripts/Privacy/PrivacyScript.h"

#include "Scripts/General/Addresses.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace {
void click() {
    if (SoundsScript::instance) SoundsScript::instance->PlayClick();
}
}  // namespace

void PrivacyScript::onStart() {
    Variables* v = Variables::instance;
    if (!v) {
        LaunchGameScene();
        return;
    }
    if (!v->IsPrivacyPolicyAccepted()) {
        if (!v->IsDevelopment()) {
            privacyPanel = gameObject().child(0);
            if (privacyPanel) privacyPanel->setActive(true);
            return;
        }
    } else if (v->GetRateCount() == 2 && !v->IsDevelopment()) {
        rateMenu = gameObject().child(1);
        if (rateMenu) rateMenu->setActive(true);
        v->ResetRate();
        return;
    }
    LaunchGameScene();
}

void PrivacyScript::onUpdate() {
    if (engine().input().backPressed()) engine().quit();
}

void PrivacyScript::LaunchGameScene() { engine().scenes().load("GameScene"); }

void PrivacyScript::AcceptPrivacyPolicy() {
    click();
    if (Variables::instance) Variables::instance->AcceptPrivacyPolicy();
    LaunchGameScene();
}

void PrivacyScript::ShowPrivacyPolicy() {
    click();
    engine().platform().openUrl(Addresses::kPrivacyPolicy);
}

void PrivacyScript::QuitGame() {
    click();
    engine().quit();
}

void PrivacyScript::ClickRateLater() {
    click();
    LaunchGameScene();
}

void PrivacyScript::ClickRateGame() {
    click();
    if (Variables::instance) Variables::instance->FinRateMessage();
    engine().platform().openUrl(Addresses::kStoreDetails);
    LaunchGameScene();
}

void PrivacyScript::describe(engine::Fields& f) const {
    f.add("privacyPanel", privacyPanel);
    f.add("rateMenu", rateMenu);
}
