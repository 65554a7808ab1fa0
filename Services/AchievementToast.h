#pragma once
// The short notice the desktop games service shows when an achievement is unlocked: it slides
// down from the top of the screen, stays a moment and slides back. It takes no input.

#include <deque>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
class UIText;
}  // namespace engine

class AchievementToast : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = 2.6f;

    // Builds the hidden toast as a root object of the scene (the kept one).
    static AchievementToast& build(engine::Scene& scene);

    const char* typeName() const override { return "AchievementToast"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    // Queued: one toast at a time.
    void show(const std::string& achievementName);
    bool shown() const;

private:
    void next();
    float restY() const;
    float hiddenY() const;

    engine::GameObject* card = nullptr;
    engine::UIText* name = nullptr;
    std::deque<std::string> waiting;
    std::string state;  // "in", "hold", "out"; empty when hidden
    float y = 0.f;
    float velocity = 0.f;
    float held = 0.f;
};
