/*
 * Drives a timed callout and two edge marks from one clock, time_. Show sets the texts and rewinds
 * the clock to 0, onUpdate advances it, and apply derives opacity, size and visibility from it
 * through the static curve functions. A negative clock means hidden: hide sets it, and onUpdate
 * then does nothing until the next Show.
 */
#include "Scripts/Game/EdgeCalloutScript.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/SettingsScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace M = GameConstants::Moments;

namespace {
void setAlpha(engine::Color& c, float a) {
    c.a = a;
}
}  // namespace

float EdgeCalloutScript::Duration() {
    // The longer of the two timelines, so that neither the callout nor the marks are cut short by
    // the other.
    return std::max(M::kCalloutIn + M::kCalloutHold + M::kCalloutOut, M::kEdgeMarkSeconds);
}

float EdgeCalloutScript::CalloutAlpha(float t) {
    if (t < 0.f) return 0.f;
    if (t < M::kCalloutIn) return t / M::kCalloutIn;
    // Negative or 0 until the hold is over, so the pop's end and the hold both give full opacity.
    const float out = t - M::kCalloutIn - M::kCalloutHold;
    if (out <= 0.f) return 1.f;
    return std::max(0.f, 1.f - out / M::kCalloutOut);
}

float EdgeCalloutScript::CalloutScale(float t, bool calm) {
    if (calm) return 1.f;
    const float u = std::clamp(t / M::kCalloutIn, 0.f, 1.f);
    // Back-eased: a tenth past full size near the end of the pop, then home.
    constexpr float c = 1.70158f;
    // v runs from -1 to 0. At -1 the terms cancel to size 0, near -0.42 they peak at about 1.1,
    // and at 0 only the 1 is left; the clamp on u keeps that size for the rest of the callout.
    const float v = u - 1.f;
    return 1.f + (c + 1.f) * v * v * v + c * v * v;
}

float EdgeCalloutScript::MarkAlpha(float t, bool calm) {
    if (t < 0.f || t >= M::kEdgeMarkSeconds) return 0.f;
    if (calm) {
        // A steady glow that comes and goes over a fifth of a second.
        const float edge = 0.2f;
        // The smallest of three ramps: 0.1 s after the start or before the end gives 0.5, and the
        // 1 caps the middle.
        return std::min({1.f, t / edge, (M::kEdgeMarkSeconds - t) / edge});
    }
    // The whole part of phase counts finished pulses. The cosine makes a mark dark at whole values
    // and brightest halfway between them, so it starts from 0 without a jump.
    const float phase = t / M::kEdgeMarkSeconds * static_cast<float>(M::kEdgeMarkPulses);
    return 0.5f - 0.5f * std::cos(2.f * 3.14159265f * phase);
}

void EdgeCalloutScript::onStart() {
    hide();
}

void EdgeCalloutScript::Show(int barriersDown, bool leftOpen, bool rightOpen) {
    const bool both = barriersDown >= 2;
    if (title) title->text = both ? "Barriers gone!" : "Barrier gone!";
    if (line) line->text = both ? "Edges open!" : "Edge open!";
    open_ = {leftOpen, rightOpen};
    // A second barrier going while the first callout is still up restarts the animation with the
    // new texts.
    time_ = 0.f;
    if (callout) callout->setActive(true);
    for (size_t i = 0; i < marks.size(); ++i) {
        if (marks[i]) marks[i]->gameObject().setActive(open_[i]);
    }
    // Applied now so that the objects just activated do not keep the opacity and size of an
    // earlier showing.
    apply();
}

void EdgeCalloutScript::onUpdate() {
    if (time_ < 0.f) return;
    // Tested before the pause, so a game over hides the callout even if the run is also flagged as
    // paused.
    if (controler && controler->IsGameOver()) {
        hide();
        return;
    }
    if (controler && controler->IsGamePaused()) return;
    time_ += engine().time().deltaTime;
    if (time_ >= Duration()) {
        hide();
        return;
    }
    apply();
}

void EdgeCalloutScript::apply() {
    const bool calm = settings && settings->IsReducedMotion();
    const float a = CalloutAlpha(time_);
    if (callout) {
        const float s = CalloutScale(time_, calm);
        callout->transform().setLocalScale({s, s, 1.f});
    }
    if (ribbon) setAlpha(ribbon->color, a);
    if (pill) setAlpha(pill->color, a);
    if (title) setAlpha(title->color, a);
    if (line) setAlpha(line->color, a);
    const float m = MarkAlpha(time_, calm);
    for (size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i]) continue;
        setAlpha(marks[i]->color, m);
        // The marks have their own duration, so they can go out while the callout is still up.
        const bool shown = open_[i] && time_ < M::kEdgeMarkSeconds;
        if (marks[i]->gameObject().activeSelf() != shown) marks[i]->gameObject().setActive(shown);
    }
}

void EdgeCalloutScript::hide() {
    time_ = -1.f;
    if (callout) callout->setActive(false);
    for (engine::SpriteRenderer* m : marks) {
        if (m) m->gameObject().setActive(false);
    }
}

void EdgeCalloutScript::describe(engine::Fields& f) const {
    f.add("time", time_);
    f.add("leftOpen", open_[0]);
    f.add("rightOpen", open_[1]);
    f.add("callout", callout);
}
