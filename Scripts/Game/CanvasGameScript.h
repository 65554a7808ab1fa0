#pragma once
// The run's overlay: the score in large sprite digits at the top of the screen, each changed
// digit jumping up and dropping back onto its line, and the pause screen (backdrop, pause
// button, swipe hint), which the back key toggles during a run.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

// Sprite-digit numbers hold four digits: larger values show as 9999.
inline constexpr int kMaxShownNumber = 9999;
// The x offset of digit k of a number of `count` digits, `spacing` apart and centred on 0.
float digitOffset(int count, int k, float spacing);

class CanvasGameScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasGameScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    void Active();
    void ChangeScore(int score);
    void ChangePosChiffre(int chiffre, int quel);
    void GameOver();
    void ChangePause(bool pause);

    // Set by the scene: the ten digit pictures, index = digit value.
    std::vector<const engine::Sprite*> spritesChiffres;

private:
    void backKey();
    float rowY() const;

    engine::GameObject* scoreChiffres = nullptr;
    std::array<engine::GameObject*, 4> chiffres{};
    std::array<engine::UIImage*, 4> imageChiffres{};
    std::string chiffre;
    engine::Vec2 vecMov{};
    float speed = 0.375f;
    engine::UIImage* imagePauseBackground = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* pauseHand = nullptr;
};
