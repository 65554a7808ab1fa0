#pragma once
// The tilting platform: it keeps the steering target that the player's drags move, eases the
// axis towards it every physics step, blows the barriers away at 10 and 20 points (with a flash,
// a camera jolt and a bang), and ends the run when the alien slides off an open end or touches
// fire.
//
// Scene layout it relies on: child 0 of its object is the axis (kinematic body, the plank's
// shape), whose children 1 and 2 are the left and the right barrier (a non-dynamic body and a
// sprite each); child 1 is the alien (dynamic body, AlienScript), held on the plank by
// sliderJoint.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Rigidbody;
class SliderJoint;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class AlienScript;
class BurstScript;
class CameraScript;
class EdgeCalloutScript;
class SettingsScript;

class PlateformeScript : public engine::Behaviour {
public:
    // Translation limits of the slider joint, in world units along the plank.
    struct Limits {
        float min = 0.f;
        float max = 0.f;
    };

    const char* typeName() const override { return "PlateformeScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onFixedUpdate() override;

    // Moves the steering target by a drag amount (inches of finger travel times the move scale;
    // a drag to the right is negative).
    void CombienMove(float combien);
    // Drops the next barrier when the score has just reached its threshold.
    void CheckBarrieres();
    // Fire contact: freezes the alien and ends the run, once.
    void GameOverFeu();
    // Starts the boom flash at a world position and jolts the camera.
    void ActiveBoom(engine::Vec2 position);
    engine::Transform& GetTransform() const;
    // The steering target, in degrees.
    float GetRotationTarget() const { return rotation; }
    // The axis's tilt now, in degrees, and the share of the gap to the target it closes a step.
    float GetTilt() const { return smoothFloat; }
    float GetLerpSpeed() const { return lerpSpeed; }

    // Set by the scene, as an editor would.
    engine::SliderJoint* sliderJoint = nullptr;
    const engine::Sprite* spriteBarriereFin = nullptr;
    engine::SpriteRenderer* spriteBoom = nullptr;
    CameraScript* cameraScript = nullptr;
    // Optional looks: the sparks and debris of a blown barrier, and the player's settings (with
    // less motion the boom flash stays hidden; its timing runs as ever).
    BurstScript* burst = nullptr;
    SettingsScript* settings = nullptr;
    // Optional: the callout and the marks on the open ends when a barrier goes.
    EdgeCalloutScript* callout = nullptr;

    // The axis's slide-off line: past it, with the joint on, the alien leaves the plank.
    static constexpr float kFallOffTranslation = 29.5f;

private:
    void ejectBarriere(int i);
    void stepBoom();

    engine::GameObject* gameObjectAxe = nullptr;
    engine::GameObject* gameObjectCharacter = nullptr;
    float rotation = 0.f;
    float speed = 0.f;
    Limits newLimits;
    engine::Rigidbody* rigidbody2DsBarrieres[2] = {nullptr, nullptr};
    int combienBarrieresDown = 0;
    int etagesFinBarrieres[2] = {10, 20};
    engine::Vec3 vecValeursEjection{-10.f, 120.f, 180.f};
    engine::SpriteRenderer* spriteBarriereGauche = nullptr;
    engine::SpriteRenderer* spriteBarriereDroite = nullptr;
    float lerpSpeed = 0.12f;
    float smoothFloat = 0.f;
    AlienScript* alienScript = nullptr;
    float timeBoom = 0.f;
    engine::Color colorBoom{0.f, 0.f, 0.f, 0.f};
    engine::Vec2 vecPosBoom{};
};
