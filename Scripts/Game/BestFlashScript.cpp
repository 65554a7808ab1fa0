/*
 * Shows a badge once per run, when the score first passes the best noted before the start. Until
 * the game starts, onUpdate keeps refreshing bestBefore and armed; after that, the first higher
 * score disarms it and sets time_ to 0. From then on time_ drives animate() until the flash runs
 * out or the game ends, and hide() makes it negative again, which means hidden.
 */
#include "Scripts/Game/BestFlashScript.h"

#include <algorithm>

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {
constexpr float kPop = 0.25f;  // seconds it grows in
constexpr float kFade = 0.3f;  // seconds it fades out at the end

// Overshooting ease: 0 at the start, about 1.09 at half of kPop, a peak near 1.1 just after, then
// 1 from kPop on because u is clamped.
float popScale(float t) {
    const float u = std::clamp(t / kPop, 0.f, 1.f);
    constexpr float c = 1.70158f;
    const float v = u - 1.f;
    return 1.f + (c + 1.f) * v * v * v + c * v * v;
}
}  // namespace

void BestFlashScript::onStart() {
    hide();
}

void BestFlashScript::onUpdate() {
    const Variables* v = Variables::instance;
    if (!controler || !v || controler->IsAttractRun()) return;
    if (!controler->IsGameStarted()) {
        // Frozen at its last value before the start, so a best raised during the run cannot move
        // the mark.
        bestBefore = v->GetBestScore();
        armed = bestBefore > 0;
        return;
    }
    if (armed && v->GetScore() > bestBefore) {
        armed = false;
        time_ = 0.f;
        if (badge) badge->setActive(true);
        animate();
        return;
    }
    if (time_ < 0.f) return;
    if (controler->IsGameOver()) {
        hide();
        return;
    }
    if (controler->IsGamePaused()) return;
    time_ += engine().time().deltaTime;
    if (time_ >= GameConstants::Moments::kBestFlashSeconds) {
        hide();
        return;
    }
    animate();
}

void BestFlashScript::animate() {
    const bool calm = settings && settings->IsReducedMotion();
    const float end = GameConstants::Moments::kBestFlashSeconds;
    // Holds at 1 until the last kFade seconds; with 0.15 s left it is 0.5.
    float a = std::min(1.f, (end - time_) / kFade);
    if (calm) a = std::min(a, time_ / kPop);
    const float s = calm ? 1.f : popScale(time_);
    if (badge) badge->transform().setLocalScale({s, s, 1.f});
    if (plate) plate->color.a = a;
    if (words) words->color.a = a;
    for (engine::UIImage* sp : sparkles) {
        if (!sp) continue;
        sp->color.a = a;
        if (!calm) sp->gameObject().transform().setLocalRotation(time_ * 90.f);
    }
}

void BestFlashScript::hide() {
    time_ = -1.f;
    if (badge) badge->setActive(false);
}

void BestFlashScript::describe(engine::Fields& f) const {
    f.add("bestBefore", bestBefore);
    f.add("armed", armed);
    f.add("time", time_);
}
