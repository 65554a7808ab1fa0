#pragma once
// The first-run hint: until the player has once got past a burning floor, every run shows
// "Tilt to dodge the fire" on the first burning floor that comes down towards the alien, riding
// with it. The moment such a floor has gone below the alien with the run still on, the fact is
// kept in the settings and the hint fades for good.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class GameControler;
class SettingsScript;

class FireHintScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "FireHintScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // The words, and how far under the floor's slab they stand.
    static constexpr const char* kWords = "Tilt to dodge the fire";
    static constexpr float kBelowFloor = 3.5f;

    // Set by the scene.
    GameControler* controler = nullptr;
    SettingsScript* settings = nullptr;
    engine::GameObject* alien = nullptr;
    engine::UIText* text = nullptr;
    // The words wait below this height, clear of the score, before they show.
    float highest = 1e9f;

private:
    // The lowest level object above the alien with a lit flame, or null.
    engine::GameObject* nextBurningFloor() const;
    static bool burns(const engine::GameObject& level);
    void fade(float dt);

    std::vector<engine::GameObject*> levels;
    engine::GameObject* floor = nullptr;
    bool done = false;
    float alpha = 0.f;
};
