#pragma once
// The options panel of the play scene: a backdrop over the screen and a panel that drops into
// place just above the platform, with the music and sound-effect toggles (each with an off
// mark shown while that output is off) and a quit button.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class OptionsScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "OptionsScript"; }
    void describe(engine::Fields& f) const override;
    // Runs on the first opening, after Demarre.
    void onStart() override;
    void onUpdate() override;

    // Each opening: the panel starts 5 units above its resting height and drops.
    void Demarre();
    void ClickButtonMusic();
    void ClickButtonSounds();
    void ClickButtonQuit();

    // Set by the scene: the platform, whose height places the panel (may be missing, then the
    // platform's usual height is used).
    engine::GameObject* transformPlateforme = nullptr;

private:
    float platformHeight() const;

    engine::UIImage* imageFond = nullptr;
    engine::GameObject* imageBack = nullptr;
    engine::Vec3 vecCalcul{};
    float speed = 20.f;
    float objectifY = 0.f;
    engine::GameObject* goMusic = nullptr;
    engine::GameObject* goSounds = nullptr;
};
