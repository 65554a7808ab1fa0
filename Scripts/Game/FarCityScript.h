#pragma once
// The far city on the crater's walls at the screen's edges: during a run it scrolls down at a
// small fraction of the floors' full speed, so that it reads as far behind them. Each wall is one
// tiled picture a repeat taller than the view; once it has moved a whole repeat it steps back
// up by one, which shows the same. Nothing of the game's rules reads it.

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class GameControler;

class FarCityScript : public engine::Behaviour {
public:
    // Units per second straight down: an eleventh of the floors' full speed. Slow, it is also
    // drawn again only every few frames, when it has moved by a whole pixel.
    static constexpr float kSpeed = 3.f;

    const char* typeName() const override { return "FarCityScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    // Set by the scene: the left and the right wall, the height of one repeat of their
    // picture, and the controller whose run moves them.
    std::array<engine::GameObject*, 2> walls{};
    float repeat = 16.f;
    GameControler* controler = nullptr;

private:
    float offset_ = 0.f;  // how far down the walls are, within one repeat
};
