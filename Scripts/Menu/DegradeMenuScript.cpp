/*
 * Places, widens and tints two gradient images once at start, from the screen size and the
 * reminder band's height; nothing is updated afterwards.
 */
#include "Scripts/Menu/DegradeMenuScript.h"

#include "Scripts/General/Variables.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
// Gives null when the child or its image is absent, and onStart then skips that band.
engine::UIImage* imageOf(engine::GameObject& o, int i) {
    return i < o.childCount() ? o.child(i)->getComponent<engine::UIImage>() : nullptr;
}
}  // namespace

void DegradeMenuScript::onStart() {
    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f, h = v ? v->GetGameHeight() : 126.f;
    imageHaute = imageOf(gameObject(), 0);
    imageBasse = imageOf(gameObject(), 1);
    const float rappel = gestionCartesScript ? gestionCartesScript->GetImageRappelHeight() : 0.f;
    // White at a quarter opacity over the gradient pictures, as wide as the screen.
    const engine::Color haze{1.f, 1.f, 1.f, 0.25f};
    if (imageHaute) {
        // On a screen 126 high the top band's centre is at 63 - 15.5 = 47.5.
        imageHaute->gameObject().transform().setPosition({0.f, h * 0.5f - kHalfBand, 0.f});
    }
    if (imageBasse) {
        // With a reminder band 23 high the centre is at 23 - 63 + 15.5 = -24.5, so the lower edge
        // meets the reminder's top at -40.
        imageBasse->gameObject().transform().setPosition({0.f, rappel - h * 0.5f + kHalfBand, 0.f});
    }
    for (engine::UIImage* band : {imageHaute, imageBasse}) {
        if (!band) continue;
        band->gameObject().transform().setLocalScale({w / 63.f, 1.f, 0.f});
        band->color = haze;
    }
}

void DegradeMenuScript::describe(engine::Fields& f) const {
    f.add("gestionCartesScript", gestionCartesScript);
    f.add("imageHaute", imageHaute);
    f.add("imageBasse", imageBasse);
}
