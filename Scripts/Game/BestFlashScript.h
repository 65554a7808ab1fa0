#pragma once
// A run's new best gets its moment: on the point that first beats the best the run started
// with, the crowned best badge pops in under the score ("New best!"), holds and fades. A first
// run beats no best, and an attract run is not the player's. With less motion it fades in where
// it stands; a pause holds it.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

class GameControler;
class SettingsScript;

class BestFlashScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "BestFlashScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Set by the scene: the badge, its plate and words, the controller and the settings.
    engine::GameObject* badge = nullptr;
    engine::UIImage* plate = nullptr;
    engine::UIText* words = nullptr;
    std::vector<engine::UIImage*> sparkles;
    GameControler* controler = nullptr;
    SettingsScript* settings = nullptr;

private:
    void animate();
    void hide();

    int bestBefore = 0;  // the best as the run started
    bool armed = false;  // a best to beat, not beaten yet
    float time_ = -1.f;  // seconds since the flash began; below 0 while hidden
};
