#pragma once
// The play scene's curtain: two halves that cover the screen when the scene starts, part to
// the sides after five frames, let the game start once open, and close again before a restart
// or the menu.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// The motion both curtains share; the play scene's and the menu's differ only in what they
// call when they have opened and closed.
class CurtainMotion {
public:
    void setUp(engine::GameObject& overlay, float gameWidth, float gameHeight);
    // One frame; returns "opened" or "closed" on the frame the curtain gets there, else "".
    std::string step(float dt);
    void startClosing();
    void describe(engine::Fields& f) const;

    engine::GameObject* imageLeft = nullptr;
    engine::GameObject* imageRight = nullptr;
    int temporisation = 0;
    std::string transition = "open";
    engine::Vec2 vecMov{};
    float posXleft = 0.f;
    float posXright = 0.f;
    float refVelocityLeft = 0.f;
    float refVelocityRight = 0.f;
    float smoothTime = 0.1f;

private:
    void place();
    float width_ = 63.f;
};

class CanvasTransitionScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasTransitionScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    void Fermeture(const std::string& quelleScene);
    void FinOuverture();
    void FinFermetureRestart();
    void FinFermetureMenu();

    const CurtainMotion& motion() const { return motion_; }

private:
    CurtainMotion motion_;
    std::string nextScene;
};
