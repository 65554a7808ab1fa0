#pragma once
// The game-over screen: the field darkens, the two halves of the title glide in from the sides,
// and after two thirds of a second a hand rises from below and taps, flashing a tap mark, until
// a tap on the screen (or Confirm) restarts the run.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class UIImage;
}  // namespace engine

class CanvasGameOverScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasGameOverScript"; }
    void describe(engine::Fields& f) const override;
    // The screen is hidden until the run ends, so this runs at game over.
    void onStart() override;
    void onUpdate() override;

    // The restart button: taken once the hand has begun its hint, and only once.
    void ClickRestart();

private:
    void slideTitle(float dt);
    void moveHand(float dt);
    void fade();

    engine::Camera* cam = nullptr;
    engine::GameObject* goGame = nullptr;
    engine::GameObject* goOver = nullptr;
    float ouXgame = 0.f;
    float ouXover = 0.f;
    float speed = 9.f;
    engine::Vec2 vecMov{};
    engine::GameObject* buttonRestart = nullptr;
    engine::GameObject* hand = nullptr;
    engine::Vec2 vecMain{};
    engine::UIImage* imageToc = nullptr;
    engine::Color colorToc{1.f, 0.9764706f, 0.84313726f, 0.f};  // RGB 255, 249, 215, clear
    float poseMainTop = 0.f;
    float poseMainBottom = 0.f;
    float timeMain = 0.075f;
    float refVelocity = 0.f;
    std::string mouvMain;
    float timeDepart = 0.f;
    engine::UIImage* imageBack = nullptr;
    engine::Color colorBack{0.f, 0.f, 0.f, 0.f};
};
