#pragma once
// The options panel's third switch: camera jolts and flashes, on or off for players who prefer
// less motion. Its off mark shows while they are off; the choice is kept in the settings file.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class SettingsScript;

class MotionToggleScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "MotionToggleScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;

    void ClickButtonMotion();

    // Set by the scene; without settings the switch still turns but nothing is kept.
    SettingsScript* settings = nullptr;
    engine::GameObject* offMark = nullptr;

private:
    bool reduced = false;
};
