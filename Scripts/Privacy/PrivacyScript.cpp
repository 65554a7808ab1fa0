/*
 * Opens in one of three ways: the privacy panel (child 0) until the policy is accepted, the rating
 * menu (child 1) when the rate count is 2, or straight on to the play scene. When a panel is due,
 * onStart returns without loading, and the button handlers carry on from there.
 */
#include "Scripts/Privacy/PrivacyScript.h"

#include "Scripts/General/Addresses.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void PrivacyScript::onStart() {
    Variables* v = Variables::instance;
    if (!v) {
        LaunchGameScene();
        return;
    }
    if (!v->IsPrivacyPolicyAccepted()) {
        // In development the panel is skipped and control falls through to the play scene, with
        // nothing marked as accepted.
        if (!v->IsDevelopment()) {
            privacyPanel = gameObject().child(0);
            if (privacyPanel) privacyPanel->setActive(true);
            return;
        }
    } else if (v->GetRateCount() == 2 && !v->IsDevelopment()) {
        rateMenu = gameObject().child(1);
        if (rateMenu) rateMenu->setActive(true);
        // Called when the menu appears, not on an answer, so quitting with the back key does not
        // skip it.
        v->ResetRate();
        return;
    }
    LaunchGameScene();
}

void PrivacyScript::onUpdate() {
    if (engine().input().backPressed()) engine().quit();
}

void PrivacyScript::LaunchGameScene() {
    engine().scenes().load("GameScene");
}

void PrivacyScript::AcceptPrivacyPolicy() {
    PlayClickIfAny();
    if (Variables::instance) Variables::instance->AcceptPrivacyPolicy();
    LaunchGameScene();
}

void PrivacyScript::ShowPrivacyPolicy() {
    PlayClickIfAny();
    engine().platform().openUrl(Addresses::kPrivacyPolicy);
}

void PrivacyScript::QuitGame() {
    PlayClickIfAny();
    engine().quit();
}

void PrivacyScript::ClickRateLater() {
    PlayClickIfAny();
    LaunchGameScene();
}

void PrivacyScript::ClickRateGame() {
    PlayClickIfAny();
    if (Variables::instance) Variables::instance->FinRateMessage();
    engine().platform().openUrl(Addresses::kStoreDetails);
    LaunchGameScene();
}

void PrivacyScript::describe(engine::Fields& f) const {
    f.add("privacyPanel", privacyPanel);
    f.add("rateMenu", rateMenu);
}
