#pragma once
// The look of the alien riding the plank: the chosen alien's body and eyes, a blink every three
// seconds, eyes turned towards the middle of the plank near its ends, and, on fire, a burnt
// black look with smoke rising above it and a camera drop. Also freezes the alien's body for a
// pause.
//
// Children of the alien: 0 body, 1 eyes, 2 eyelids, 5 smoke (3 and 4 belong to the platform).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class CameraScript;
class DeathFlashScript;

class AlienScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "AlienScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Fire contact: black body and eyelids, smoke, eyes ahead, camera drop.
    void ToucheFeu();
    // Pause: the body stops moving, and moves again on resume.
    void SetPause();
    void RemovePause();

    // Child indices of the pictures.
    static constexpr int kBody = 0, kEyes = 1, kPaupieres = 2, kSmoke = 5;
    // Eyes turn towards the middle once the alien is further than this from it.
    static constexpr float kBordGaze = 9.f;
    // The smoke stands this far above the alien's centre.
    static constexpr float kSmokeHeight = 13.f;

    // Set by the scene.
    std::vector<const engine::Sprite*> spritesSmoke;
    CameraScript* cameraScript = nullptr;
    DeathFlashScript* deathFlash = nullptr;  // optional: the flash over the burnt look

private:
    void blink(float dt);
    void gaze(float dt);
    void smoke();
    // Turns the eyes to this orientation if they do not look that way yet and may change.
    void tryGaze(const std::string& orientation);
    static int quelAlien();

    engine::Rigidbody* rigidBody2D = nullptr;
    engine::SpriteRenderer* spriteBody = nullptr;
    engine::SpriteRenderer* spriteEyes = nullptr;
    engine::SpriteRenderer* spritePaupieres = nullptr;
    engine::SpriteRenderer* spriteSmoke = nullptr;
    float paupieresTime = 2.f;
    bool jouePaupieres = false;
    int quelleImagePaupieres = 0;
    double time = 0.0;
    int quelleImageSmoke = 0;
    float minimumTime = 0.f;
    engine::Color colorGrise{0.f, 0.f, 0.f, 1.f};
};
