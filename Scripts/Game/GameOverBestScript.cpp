/*
 * Settles once, when the screen starts, whether the run set a new best, then shows either the
 * plate with the best score or the ribbon with its sparkles. onStart compares the scores through
 * IsNewBest, hides the plate or the ribbon and lays out the digits; the stored result then steers
 * each later frame. onUpdate advances its own clock only for a new best, and both the ribbon's
 * scale and the sparkles' motion are computed from that clock.
 */
#include "Scripts/Game/GameOverBestScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
// The small digits' pitch on the plate, at the plate's own scale.
constexpr float kPlateDigitSpacing = 2.25f;
// The plate centres its digits half a unit left of and a quarter above its middle.
constexpr float kPlateDigitsX = -0.5f;
constexpr float kPlateDigitsY = 0.25f;
// The title halves are nearly home after this long.
constexpr float kRibbonDelay = 0.35f;
constexpr float kRibbonPop = 0.3f;
constexpr float kSparkleTurn = 40.f;  // degrees per second
}  // namespace

bool GameOverBestScript::IsNewBest(int score, int bestBefore, int bestNow) {
    // Equalling the old best is not enough: with 10 before, a score of 10 gives false and 12 gives
    // true, unless bestNow has meanwhile risen to 15.
    return score > bestBefore && score >= bestNow;
}

float GameOverBestScript::RibbonScale(float t) {
    const float u = (t - kRibbonDelay) / kRibbonPop;
    if (u <= 0.f) return 0.f;
    if (u >= 1.f) return 1.f;
    // Back-eased: past 1 by about a tenth near the end of the pop, then home.
    constexpr float c = 1.70158f;
    const float v = u - 1.f;
    // v runs from -1 to 0, so the curve meets both clamps: 0 at the start, 1 at the end. Halfway,
    // at t = 0.5, v is -0.5 and the scale about 1.09.
    return 1.f + (c + 1.f) * v * v * v + c * v * v;
}

void GameOverBestScript::onStart() {
    const Variables* v = Variables::instance;
    const int score = v ? v->GetScore() : 0;
    const int best = v ? v->GetBestScore() : 0;
    newBest = IsNewBest(score, bestBefore, best);
    if (plate) plate->setActive(!newBest);
    if (ribbon) {
        ribbon->setActive(newBest);
        // At zero scale the active ribbon stays unseen until onUpdate sizes it.
        ribbon->transform().setLocalScale({0.f, 0.f, 1.f});
    }
    for (engine::GameObject* s : sparkles) {
        if (s) s->setActive(false);
    }
    if (plate) {
        for (int j = 0; j < 4; ++j) {
            engine::GameObject* d = plate->child(j);
            digits[j] = d ? d->getComponent<engine::UIImage>() : nullptr;
        }
    }
    layOutBest(best);
}

void GameOverBestScript::layOutBest(int best) {
    const std::string text = std::to_string(std::clamp(best, 0, kMaxShownNumber));
    const int count = static_cast<int>(text.size());
    for (int j = 0; j < 4; ++j) {
        engine::UIImage* img = digits[j];
        if (!img) continue;
        // A best of 42 puts 4 and 2 in slots 0 and 1 and hides slots 2 and 3.
        img->gameObject().setActive(j < count);
        if (j >= count) continue;
        const int value = text[j] - '0';
        if (value >= 0 && value < static_cast<int>(spritesChiffres.size())) {
            img->sprite = spritesChiffres[value];
        }
        img->transform().setLocalPosition(
            {kPlateDigitsX + digitOffset(count, j, kPlateDigitSpacing), kPlateDigitsY, 0.f});
    }
}

void GameOverBestScript::onUpdate() {
    if (!newBest) return;
    time += engine().time().deltaTime;
    const float s = RibbonScale(time);
    if (ribbon) ribbon->transform().setLocalScale({s, s, 1.f});
    const bool landed = time >= kRibbonDelay + kRibbonPop;
    for (size_t i = 0; i < sparkles.size(); ++i) {
        engine::GameObject* sp = sparkles[i];
        if (!sp) continue;
        // The sparkles wait for the ribbon to reach full size, at 0.65 s; comparing first spares a
        // setActive call on every later frame.
        if (sp->activeSelf() != landed) sp->setActive(landed);
        if (!landed) continue;
        // Each sparkle breathes on its own beat and turns slowly.
        const float phase = time * 2.4f + static_cast<float>(i) * 1.7f;
        // Keeps the scale between 0.5 and 1, so a sparkle never vanishes or flips.
        const float k = 0.75f + 0.25f * std::sin(phase);
        sp->transform().setLocalScale({k, k, 1.f});
        sp->transform().setLocalRotation(time * kSparkleTurn * (i % 2 ? -1.f : 1.f));
    }
}

void GameOverBestScript::describe(engine::Fields& f) const {
    f.add("bestBefore", bestBefore);
    f.add("newBest", newBest);
    f.add("time", time);
    f.add("plate", plate);
    f.add("ribbon", ribbon);
}
