/*
 * Keeps a target scale and a current scale for each dot. The two ChangeDot methods set the
 * targets, onUpdate closes the gap, and apply writes the current scale to the image's object.
 * ChangeDotBigStart must come after onStart, which resets both scales to small.
 */
#include "Scripts/Menu/DotsScript.h"

#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

void DotsScript::onStart() {
    const Variables* v = Variables::instance;
    const int combienCartes = v ? v->GetCombienCartesParPage() : 12;
    for (int i = 0; i < kDots; ++i) {
        const size_t k = static_cast<size_t>(i);
        engine::GameObject* dot = i < gameObject().childCount() ? gameObject().child(i) : nullptr;
        imageDot[k] = dot ? dot->getComponent<engine::UIImage>() : nullptr;
        // The colour of the page's first alien: pages 0-1, 2-3, 4-5 and 6-7 share one.
        if (imageDot[k] && v) imageDot[k]->color = v->GetAlienColor(combienCartes * i);
        vecObjectif[k] = vecSmall;
        vecCalcul[k] = vecSmall;
    }
}

void DotsScript::ChangeDotBigStart(int quel) {
    for (int i = 0; i < kDots; ++i) {
        const size_t k = static_cast<size_t>(i);
        vecObjectif[k] = i == quel ? vecBig : vecSmall;
        // With current equal to target, onUpdate finds no gap and nothing eases.
        vecCalcul[k] = vecObjectif[k];
        apply(i);
    }
}

void DotsScript::ChangeDotBig(int quel) {
    for (int i = 0; i < kDots; ++i)
        vecObjectif[static_cast<size_t>(i)] = i == quel ? vecBig : vecSmall;
}

void DotsScript::onUpdate() {
    // Per frame, not per second: at 60 frames a dot closes 90 % of its gap in 8 frames.
    const float f = engine::math::clamp01(speed);
    for (int i = 0; i < kDots; ++i) {
        const size_t k = static_cast<size_t>(i);
        const engine::Vec2 gap = vecObjectif[k] - vecCalcul[k];
        // The squared gap is compared, so a dot within 0.00001 of its target is no longer written.
        if (gap.x * gap.x + gap.y * gap.y < 1e-10f) continue;
        // Growing from 1 to 1.75, the height goes to 1.1875 in the first frame and about 1.328 in
        // the second.
        vecCalcul[k] = vecCalcul[k] + gap * f;
        apply(i);
    }
}

void DotsScript::apply(int i) {
    const size_t k = static_cast<size_t>(i);
    // A slot without an image still keeps its scales but draws nothing.
    if (imageDot[k])
        imageDot[k]->gameObject().transform().setLocalScale({vecCalcul[k].x, vecCalcul[k].y, 0.f});
}

void DotsScript::describe(engine::Fields& f) const {
    f.add("imageDot", imageDot);
    f.add("vecObjectif", vecObjectif);
    f.add("vecCalcul", vecCalcul);
    f.add("vecBig", vecBig);
    f.add("vecSmall", vecSmall);
    f.add("speed", speed);
}
