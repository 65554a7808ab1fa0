#pragma once
// The sparks and debris thrown when a barrier is blown away: bright streaks and chunks of its
// post fly out from where it stood, fall, spin and fade within a second. Looks only; its own
// random numbers.

#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

class GameControler;

class BurstScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "BurstScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    // Throws the pieces from this world point, away from the plank's middle.
    void Play(engine::Vec2 from);

    // Set by the scene: the pieces (children of this object), sparks first.
    std::vector<engine::SpriteRenderer*> sparks;
    std::vector<engine::SpriteRenderer*> debris;
    GameControler* controler = nullptr;

    static constexpr float kLife = 0.9f;
    static constexpr float kGravity = -70.f;

private:
    struct Piece {
        engine::Vec2 position{};
        engine::Vec2 velocity{};
        float spin = 0.f;
        float angle = 0.f;
    };
    engine::SpriteRenderer* renderer(size_t i) const;

    std::vector<Piece> pieces;
    float age = kLife;
    std::minstd_rand rng{17};
};
