/*
 * Plays a flash measured in rendered frames, not seconds. Play rewinds the frame counter to 0 and
 * draws at once, onUpdate moves it on by one per frame, and apply turns the counter into
 * visibility, opacity and size for both pictures. A counter at kFrames means idle, which is also
 * its starting value.
 */
#include "Scripts/Game/DeathFlashScript.h"

#include "Scripts/General/SettingsScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {
constexpr float kBurstScale = 2.6f;
constexpr float kBurstGrowth = 0.35f;  // per frame
}  // namespace

float DeathFlashScript::BurstAlpha(int k) {
    if (k < 0 || k >= kFrames) return 0.f;
    // The cast keeps this from being an integer division. Frame 0 gives 1 and frame 5, the last
    // one, still gives 1/6.
    return 1.f - static_cast<float>(k) / kFrames;
}

float DeathFlashScript::ScreenAlpha(int k) {
    if (k < 0 || k >= kFrames) return 0.f;
    // Dividing by kFrames - 1 brings the screen to exactly 0 on frame 5, while the burst is still
    // faintly visible.
    return 0.45f * (1.f - static_cast<float>(k) / (kFrames - 1));
}

void DeathFlashScript::Play(float x, float y) {
    if (settings && settings->IsReducedMotion()) return;
    // Lets onUpdate recognise a call later in this same frame and leave the counter at 0.
    startFrame = engine().time().frameCount;
    frame = 0;
    if (burst) burst->gameObject().transform().setPosition({x, y, 0.f});
    apply();
}

void DeathFlashScript::apply() {
    const bool on = frame < kFrames;
    if (burst) {
        engine::GameObject& o = burst->gameObject();
        if (o.activeSelf() != on) o.setActive(on);
        burst->color.a = BurstAlpha(frame);
        const float s = kBurstScale + kBurstGrowth * static_cast<float>(frame);
        o.transform().setLocalScale({s, s, 1.f});
    }
    if (screen) {
        engine::GameObject& o = screen->gameObject();
        if (o.activeSelf() != on) o.setActive(on);
        screen->color.a = ScreenAlpha(frame);
    }
}

void DeathFlashScript::onUpdate() {
    if (frame >= kFrames) return;
    // The contact frame shows the flash at its brightest; it fades from the next one on.
    if (engine().time().frameCount == startFrame) return;
    // The step from 5 to 6 still reaches apply, and that last call is what switches both objects
    // off.
    ++frame;
    apply();
}

void DeathFlashScript::describe(engine::Fields& f) const {
    f.add("frame", frame);
    f.add("burst", burst);
    f.add("screen", screen);
    f.add("settings", settings);
}
