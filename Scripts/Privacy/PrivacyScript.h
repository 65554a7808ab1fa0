#pragma once
// The first scene: asks once for the privacy policy, now and then invites a rating, then goes
// on to the play scene. The back key quits.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class PrivacyScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "PrivacyScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    void LaunchGameScene();
    void AcceptPrivacyPolicy();
    void ShowPrivacyPolicy();
    void QuitGame();
    void ClickRateLater();
    void ClickRateGame();

private:
    engine::GameObject* privacyPanel = nullptr;
    engine::GameObject* rateMenu = nullptr;
};
