#pragma once
// The beat of a fire contact: on the very frame the alien touches fire, a white burst over its
// burnt look and a light flash of the whole screen, gone within a few frames. Changes no timing;
// players who prefer less motion see neither.

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
class UIImage;
}  // namespace engine

class SettingsScript;

class DeathFlashScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "DeathFlashScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    // Shows the flash at this world point on this frame.
    void Play(float x, float y);

    // Frames the flash lasts, the contact frame included.
    static constexpr int kFrames = 6;
    // Alpha of the burst and of the screen flash on frame k (0 = the contact frame).
    static float BurstAlpha(int k);
    static float ScreenAlpha(int k);

    // Set by the scene.
    engine::SpriteRenderer* burst = nullptr;
    engine::UIImage* screen = nullptr;
    SettingsScript* settings = nullptr;

private:
    void apply();

    long startFrame = -1;
    int frame = kFrames;
};
