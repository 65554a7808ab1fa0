/*
 * Shows a newly unlocked alien over the menu and animates it until its time runs out or a tap ends
 * it. The field time_ is both clock and switch: Show sets it to 0, onUpdate advances it, and hide
 * puts it back below 0, which also stops the animation.
 */
#include "Scripts/Menu/RevealScript.h"

#include <algorithm>
#include <cmath>

#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
constexpr float kPop = 0.3f;          // seconds the card grows in
constexpr float kSparkleTurn = 40.f;  // degrees a second

// Back-eased growth from nothing to full size over kPop, a tenth past it near the end.
float popScale(float t) {
    // Halfway, at 0.15 s, u is 0.5 and the size already about 1.09; a t below 0 clamps to 0 and
    // gives size 0.
    const float u = std::clamp(t / kPop, 0.f, 1.f);
    constexpr float c = 1.70158f;
    const float v = u - 1.f;
    return 1.f + (c + 1.f) * v * v * v + c * v * v;
}
}  // namespace

void RevealScript::onStart() {
    hide();
}

void RevealScript::Show(int q) {
    alien_ = q;
    const Variables* v = Variables::instance;
    const AliensSprites* looks = AliensSprites::instance;
    // Aliens kShapes apart share a shape, while the colour is asked for with the full q.
    const int shape = q % AliensSprites::kShapes;
    if (body) {
        if (looks) body->sprite = looks->GetSpriteBody(shape);
        if (v) body->color = v->GetAlienColor(q);
    }
    if (eyes && looks) eyes->sprite = looks->GetSpriteEyes(shape, "-Centre");
    time_ = 0.f;
    if (layer) layer->setActive(true);
    // Laid out at once, so the layer does not appear with the sizes the last reveal left.
    animate();
}

void RevealScript::ClickReveal() {
    if (Showing()) hide();
}

void RevealScript::onUpdate() {
    if (!Showing()) return;
    time_ += engine().time().deltaTime;
    if (time_ >= GameConstants::Moments::kRevealSeconds) {
        hide();
        return;
    }
    animate();
}

void RevealScript::animate() {
    const bool calm = settings && settings->IsReducedMotion();
    const float s = calm ? 1.f : popScale(time_);
    if (card) card->transform().setLocalScale({s, s, 1.f});
    if (ribbon) {
        // The ribbon follows half a pop later: nothing until 0.15 s, full size at 0.45 s.
        const float r = calm ? 1.f : popScale(time_ - kPop * 0.5f);
        ribbon->transform().setLocalScale({r, r, 1.f});
    }
    for (size_t i = 0; i < sparkles.size(); ++i) {
        engine::GameObject* sp = sparkles[i];
        if (!sp) continue;
        if (calm) {
            sp->transform().setLocalScale({0.9f, 0.9f, 1.f});
            continue;
        }
        // Each sparkle breathes on its own beat and turns slowly.
        const float k = 0.75f + 0.25f * std::sin(time_ * 4.f + static_cast<float>(i) * 1.7f);
        sp->transform().setLocalScale({k, k, 1.f});
        sp->transform().setLocalRotation(time_ * kSparkleTurn * (i % 2 ? -1.f : 1.f));
    }
}

void RevealScript::hide() {
    time_ = -1.f;
    if (layer) layer->setActive(false);
}

void RevealScript::describe(engine::Fields& f) const {
    f.add("time", time_);
    f.add("alien", alien_);
    f.add("layer", layer);
}
