#pragma once
// The moment a barrier is blown away: a callout on the screen ("Barrier gone!" over "Edge
// open!", both plural once the second goes) that pops in, holds and fades, and a mark pulsing on
// each open end of the plank meanwhile. Nothing of it moves the camera. With less motion the
// callout fades in where it stands and the marks glow without pulsing. A pause holds it; a game
// over takes it away.

#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class UIImage;
class UIText;
}  // namespace engine

class GameControler;
class SettingsScript;

class EdgeCalloutScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "EdgeCalloutScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // A barrier has just gone: `barriersDown` of the two are, and these ends are open.
    void Show(int barriersDown, bool leftOpen, bool rightOpen);
    bool Showing() const { return time_ >= 0.f; }

    // The callout's opacity and size, and a mark's opacity, `t` seconds after it was shown.
    static float CalloutAlpha(float t);
    static float CalloutScale(float t, bool calm);
    static float MarkAlpha(float t, bool calm);
    static float Duration();

    // Set by the scene: the callout (its ribbon, title and line), the marks on the plank's
    // left and right ends, the controller and the player's settings.
    engine::GameObject* callout = nullptr;
    engine::UIImage* ribbon = nullptr;
    engine::UIImage* pill = nullptr;
    engine::UIText* title = nullptr;
    engine::UIText* line = nullptr;
    std::array<engine::SpriteRenderer*, 2> marks{};
    GameControler* controler = nullptr;
    SettingsScript* settings = nullptr;

private:
    void apply();
    void hide();

    float time_ = -1.f;  // seconds since shown; below 0 while hidden
    std::array<bool, 2> open_{};
};
