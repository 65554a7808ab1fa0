#pragma once
// The start screen, shown over the platform until the first touch: the best score in small
// sprite digits on a bobbing button, the swipe hint, the turning options button, and the
// characters button with a blinking preview of another alien.

#include <array>
#include <string>
#include <vector>

#include "Scripts/Game/PauseHandScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

class CanvasStartScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasStartScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Set by the scene: the ten small digit pictures (index = digit value) and the options
    // button's frames (at least four).
    std::vector<const engine::Sprite*> spritesChiffres;
    std::vector<const engine::Sprite*> spritesOptions;

private:
    void layOutBestScore();
    void bob(float dt);
    void animateOptions();
    void blink(float dt);
    void pickPreviewedAlien();
    void showEyelids(const char* phase);

    engine::GameObject* buttonBestScore = nullptr;
    engine::Vec3 vecPosBestScore{};
    float bestScorePosY = 0.f;
    float objectifPosBestScore = 0.f;
    float velocityBestScore = 0.f;
    float timeBestScore = 0.5f;
    int bestScore = 0;
    std::array<engine::GameObject*, 4> chiffres{};
    std::array<engine::UIImage*, 4> imageChiffres{};
    std::string chiffre;
    SwipeHint hint;
    engine::UIImage* imageOptions = nullptr;
    double timeAnim = 0.0;
    bool optionsTurned = false;  // the options button has taken its first frame
    int quelleImage = 0;
    engine::UIImage* imageAlien = nullptr;
    engine::UIImage* imageEyes = nullptr;
    engine::UIImage* imagePaupieres = nullptr;
    float paupieresTime = 0.5f;
    bool jouePaupieres = false;
    int quelleImagePaupieres = 0;
    engine::Color alienColor{};
    int quelAlienButton = 1;
};
