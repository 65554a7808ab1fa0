#pragma once
// The new alien's moment, once the roller has painted its card: the alien large on its card
// with a "New!" ribbon and sparkles, over the dimmed menu, for a moment or until a tap, which
// does nothing else. The way back (the back key, the quit button above it) works as ever.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

class SettingsScript;

class RevealScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "RevealScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Shows alien q, just unlocked.
    void Show(int q);
    // The tap on the screen while it shows: ends it.
    void ClickReveal();
    bool Showing() const { return time_ >= 0.f; }

    // Set by the scene: the layer shown (its full-screen catcher of taps first), the card that
    // pops in, the alien's body and eyes on it, the ribbon and the sparkles.
    engine::GameObject* layer = nullptr;
    engine::GameObject* card = nullptr;
    engine::UIImage* body = nullptr;
    engine::UIImage* eyes = nullptr;
    engine::GameObject* ribbon = nullptr;
    std::vector<engine::GameObject*> sparkles;
    SettingsScript* settings = nullptr;

private:
    void hide();
    void animate();

    float time_ = -1.f;  // seconds since shown; below 0 while hidden
    int alien_ = -1;
};
