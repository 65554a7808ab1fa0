#pragma once
// Pins the two gradient bands to the top and bottom edges of the view, whatever the game
// height: on screens taller than 1:2 they fade the playfield into the sky. Its object rides
// with the camera; the bands are placed relative to it.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class DegradeScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "DegradeScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;

    // Half the height of a band: its centre sits this far inside the edge.
    static constexpr float kHalfBand = 15.5f;

private:
    engine::GameObject* spriteHaut = nullptr;
    engine::GameObject* spriteBas = nullptr;
};
