#pragma once
// Embers rising from the fires of one floor: a few glowing sparks drift up from its burning
// lanes, sway and fade, and start again from a flame. Looks only: they touch nothing, and draw
// their own random numbers so that the floors' draws stay as they are.

#include <random>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class GameControler;

class EmbersScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "EmbersScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Set by the level template: the floor's four flames (by lane) and its ember pictures.
    std::vector<engine::GameObject*> flames;
    std::vector<engine::SpriteRenderer*> embers;
    // For the pause: embers hang still while the run is paused.
    GameControler* controler = nullptr;

private:
    struct Ember {
        float age = 0.f;
        float life = 0.f;
        float x = 0.f;
        float y = 0.f;
        float drift = 0.f;
        float sway = 0.f;
        bool alive = false;
    };
    void respawn(Ember& e, float startAge);
    void place(size_t i);

    std::vector<Ember> state;
    std::minstd_rand rng;
};
