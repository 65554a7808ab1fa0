/*
 * Places two child objects once, at start, from half the game height; child 0 must be the top band
 * and child 1 the bottom one.
 */
#include "Scripts/Game/DegradeScript.h"

#include "Scripts/General/Variables.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void DegradeScript::onStart() {
    spriteHaut = gameObject().child(0);
    spriteBas = gameObject().child(1);
    // With the fallback height of 126, half is 63 and the centres land at +47.5 and -47.5.
    const float half = (Variables::instance ? Variables::instance->GetGameHeight() : 126.f) / 2.f;
    // Relative to the view's centre: the bands' object sits on the camera.
    if (spriteHaut) spriteHaut->transform().setLocalPosition({0.f, half - kHalfBand, 0.f});
    if (spriteBas) spriteBas->transform().setLocalPosition({0.f, -half + kHalfBand, 0.f});
}

void DegradeScript::describe(engine::Fields& f) const {
    f.add("spriteHaut", spriteHaut);
    f.add("spriteBas", spriteBas);
}
