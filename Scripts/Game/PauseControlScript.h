#pragma once
// The small pause button in the corner of the run: shown while a run of the player's is under
// way and not paused, it pauses the run as the back key does.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class GameControler;

class PauseControlScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "PauseControlScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    // The button's click.
    void ClickPause();

    // Set by the scene: the controller whose flags decide, and the button (a child of this
    // object, which stays shown so that it keeps checking).
    GameControler* controler = nullptr;
    engine::GameObject* button = nullptr;

private:
    bool wanted() const;
};
