#pragma once
// Under the final score on the game-over screen: the best score on its crowned plate, or, when
// the run has just beaten it, a "New best!" ribbon that pops in once the title has landed, with
// sparkles turning round it.
//
// It sits on the game-over screen, hidden with it until the run ends, so its set-up runs then.

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

class GameOverBestScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "GameOverBestScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // A run beat the best when it scored more than the best held when the scene was built,
    // and no higher best arrived meanwhile.
    static bool IsNewBest(int score, int bestBefore, int bestNow);
    // The ribbon's scale t seconds after the screen appeared: nothing until the title has
    // landed, then a quick overshoot that settles at 1.
    static float RibbonScale(float t);

    // Set by the scene.
    int bestBefore = 0;
    std::vector<const engine::Sprite*> spritesChiffres;
    engine::GameObject* plate = nullptr;  // its children 0 to 3 are the digits
    engine::GameObject* ribbon = nullptr;
    std::vector<engine::GameObject*> sparkles;

private:
    void layOutBest(int best);

    bool newBest = false;
    float time = 0.f;
    std::array<engine::UIImage*, 4> digits{};
};
