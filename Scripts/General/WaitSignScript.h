#pragma once
// The waiting sign of the message panel: a ring of dots turned one dot further at a steady
// beat, so that the player sees the game is working while an advertisement loads.

#include "engine/core/Behaviour.h"

class WaitSignScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "WaitSignScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    float pas = 45.f;      // degrees per beat: one dot of eight
    float cadence = 0.1f;  // seconds per beat

private:
    float temps = 0.f;
};
