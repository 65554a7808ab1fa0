#pragma once
// The swipe hint: a hand that sweeps from side to side under a fading trail, to show the
// steering gesture. The pause screen and the start screen run the same motion.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

// The hint's motion, on the fields of whichever screen carries it.
class SwipeHint {
public:
    // The hand and the trail are taken where the layout left them: the hand starts at x = 0
    // heading right, the trail keeps its height.
    void setUp(engine::GameObject* hand, engine::GameObject* trail);
    void step(float dt);
    void describe(engine::Fields& f) const;

    engine::GameObject* main = nullptr;
    float objectifMainX = 13.f;
    float refVelocity = 0.f;
    float time = 0.25f;
    engine::Vec2 vecPosMain{};
    engine::GameObject* trait = nullptr;
    engine::Vec2 vecTraitScale{};
    engine::Vec2 vecTraitPos{};
    float distance = 0.f;
    float posTraitY = 0.f;
    engine::UIImage* imageTrait = nullptr;
    engine::Color colorTrait{1.f, 0.98039216f, 0.85490197f, 1.f};  // RGB 255, 250, 218
};

// On the pause screen's hint: child 0 is the trail, child 1 the hand. Its set-up runs on the
// first pause only, so a later pause carries on from where the hand stopped.
class PauseHandScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "PauseHandScript"; }
    void describe(engine::Fields& f) const override { hint.describe(f); }
    void onStart() override;
    void onUpdate() override;

    SwipeHint hint;
};
