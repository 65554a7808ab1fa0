#pragma once
// The attract run's label ("Demo · tap to play"): shown for as long as the game plays by
// itself, so that nobody takes the run for their own.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class GameControler;

class AttractLabelScript : public engine::Behaviour {
public:
    static constexpr const char* kWords = "Demo \xc2\xb7 tap to play";

    const char* typeName() const override { return "AttractLabelScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Set by the scene: the controller that tells, and the label (a child of this object, which
    // stays shown so that it keeps checking).
    GameControler* controler = nullptr;
    engine::GameObject* label = nullptr;

private:
    void show();
};
