/*
 * Builds the grid of alien cards at start and then runs what surrounds it: the selection marker,
 * the unlock button, the coloured roller and the paint drops. onStart fills the arrays of pages,
 * cards and images that the later methods index by alien number, so layOutCards has to run first.
 * The carousel supplies the active page and calls back through GereColor and
 * CheckButtonUnlockVisible, which set colours and the unlockVisible flag; onUpdate then eases the
 * button and roller towards the places these imply. Lock state and the selected alien are read
 * from Variables.
 */
#include "Scripts/Menu/GestionCartesScript.h"

#include <algorithm>
#include <cmath>

#include "Scripts/General/AdsScript.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/ObjectPooler.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

constexpr engine::Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
// blinkMarker recognises the hidden marker by this zero alpha.
constexpr engine::Color kClear{0.f, 0.f, 0.f, 0.f};
// The pages and cards stand this far from the camera, as the scene sets them.
constexpr float kCardsZ = 90.f;
// The marker shows for this long, then hides for as long.
constexpr float kBlink = 0.2f;
// With less motion it breathes instead: between these opacities, once in this many seconds.
constexpr float kPulseLow = 0.55f;
constexpr float kPulseSeconds = 1.6f;
// The reminder band reaches this far above the unlock button's rest height.
constexpr float kRappelAboveButton = 10.f;
// On a change of colour the roller drops in from this far above its rest.
constexpr float kRouleauDrop = 6.f;

// Accepts a null parent and an index past the end, so lookups can be chained and the result tested
// once.
engine::GameObject* childOf(const engine::GameObject* o, int i) {
    return o && i < o->childCount() ? o->child(i) : nullptr;
}
template <class T>
T* componentOf(const engine::GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}
// Squared distance over the four channels, alpha included; it saves a root, so thresholds must be
// squared as well.
float distance2(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
float easeFactor(float speed, float dt) {
    // The clamp keeps a long frame from overshooting: a speed of 10 over 0.2 s would give 2 and is
    // cut to 1.
    return engine::math::clamp01(speed * dt);
}

}  // namespace

engine::GameObject* GestionCartesScript::carte(int q) const {
    return q >= 0 && q < kAliens ? cartes[static_cast<size_t>(q)] : nullptr;
}

void GestionCartesScript::onStart() {
    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f, h = v ? v->GetGameHeight() : 126.f;
    const float s = v ? v->GetPageScale() : 1.f;
    // This comes before the marker is placed, because it fills the cards that carte returns and
    // moves them to their final positions.
    layOutCards(s);

    // The marker sits on the selected alien's card.
    engine::GameObject* base = childOf(&gameObject(), 0);
    engine::GameObject* marker = childOf(base, kPages);
    imageSelected = componentOf<engine::UIImage>(marker);
    if (marker) {
        if (engine::GameObject* c = carte(v ? v->GetQuelAlien() : 0))
            marker->transform().setPosition(c->transform().position());
        // The marker is stretched sideways by the same factor as the card backgrounds so that it
        // still fits its card.
        marker->transform().setLocalScale({s, 1.f, 0.f});
    }
    carrouselScript = gameObject().getComponent<CarrouselScript>();
    layOutBands(w, h);
    takePaintDrops();
    // The carousel starts later, so its page is still the initial 0 here; its own start calls
    // GereColor, which repeats this check for the real page.
    CheckButtonUnlockVisible();
    GereTextFreeAliensDispo();
}

void GestionCartesScript::layOutCards(float s) {
    const Variables* v = Variables::instance;
    const AliensSprites* looks = AliensSprites::instance;
    const float espace = v ? v->GetEspaceEntrePages() : 46.f;
    const int parPage = v ? v->GetCombienCartesParPage() : 12;
    engine::GameObject* base = childOf(&gameObject(), 0);
    for (int p = 0; p < kPages; ++p) {
        engine::GameObject* page = childOf(base, p);
        pages[static_cast<size_t>(p)] = page;
        if (!page) continue;
        const float y = page->transform().position().y;
        // With a spacing of 46, page 2 stands at x = 92; the carousel's start then shifts the base
        // to -92, which centres it.
        page->transform().setPosition({espace * static_cast<float>(p), y, kCardsZ});
        if (engine::GameObject* fond = childOf(page, 0))
            fond->transform().setLocalScale({s, 1.f, 0.f});
    }
    for (int q = 0; q < kAliens; ++q) {
        const size_t k = static_cast<size_t>(q);
        // These fields are the loop's working values. With 12 cards a page, alien 29 falls on page
        // 2 as card 5.
        quelAlien = q % AliensSprites::kShapes;
        surQuellePage = q / parPage;
        quelleCarte = q % parPage;
        engine::GameObject* page =
            surQuellePage < kPages ? pages[static_cast<size_t>(surQuellePage)] : nullptr;
        // The offset of one skips the page's background, which is child 0, so card 5 is child 6.
        engine::GameObject* card = childOf(page, quelleCarte + 1);
        cartes[k] = card;
        cartesFond[k] = childOf(card, 0);
        imageAlien[k] = componentOf<engine::UIImage>(childOf(card, 1));
        imageEyes[k] = componentOf<engine::UIImage>(childOf(card, 2));
        if (!card) continue;
        // Without a Variables instance alien 0 alone counts as open.
        const bool locked = v ? v->IsAlienLocked(q) : q != 0;
        if (engine::UIImage* body = imageAlien[k]) {
            if (looks) body->sprite = looks->GetSpriteBody(quelAlien);
            // A locked alien has its body and eyes both blackened, which hides its colours until
            // it is unlocked.
            body->color = locked ? kBlack : (v ? v->GetAlienColor(q) : kWhite);
        }
        if (engine::UIImage* eyes = imageEyes[k]) {
            if (looks) eyes->sprite = looks->GetSpriteEyes(quelAlien, "-Centre");
            eyes->color = locked ? kBlack : kWhite;
        }
        // The card's offset from its page's centre stretches with the page.
        const float px = page->transform().position().x;
        const engine::Vec3 c = card->transform().position();
        // The pages must already be in place for this. With the page at 92, a card at 77 and a
        // scale of 1.2, the offset of 15 becomes 18 and the card moves to 74.
        card->transform().setPosition({px - (px - c.x) * s, c.y, kCardsZ});
        if (cartesFond[k]) cartesFond[k]->transform().setLocalScale({s, 1.f, 0.f});
    }
}

void GestionCartesScript::layOutBands(float w, float h) {
    const float buttonY = buttonUnlock ? buttonUnlock->transform().position().y : 0.f;
    // On a screen 126 high with the button at y = -50, the band is 63 - 50 + 10 = 23 high and
    // centred at -51.5, so it runs from the bottom edge at -63 up to -40.
    if (imageRappel) {
        // A unit image from the bottom edge to a little above the unlock button.
        const float bandH = h * 0.5f + buttonY + kRappelAboveButton;
        imageRappel->gameObject().transform().setLocalScale({w, bandH, 0.f});
        imageRappel->gameObject().transform().setPosition({0.f, bandH * 0.5f - h * 0.5f, 0.f});
    }
    imageManchon = componentOf<engine::UIImage>(childOf(rouleau, 0));
    // The rest positions of the roller and button are recorded before anything slides them, since
    // the easing methods return to these values.
    if (rouleau) vecBaseRouleau = rouleau->transform().position().xy();
    unlockBaseY = buttonY;
}

void GestionCartesScript::takePaintDrops() {
    // Each drop is shown as soon as it is taken, so that the next request gives another one.
    for (size_t i = 0; i < kPeintures; ++i) {
        engine::GameObject* drop = nullptr;
        if (ObjectPooler::instance) drop = ObjectPooler::instance->GetPooledObject("Peinture");
        gameObjectsPeinture[i] = drop;
        rb2dPeinture[i] = componentOf<engine::Rigidbody>(drop);
        srPeinture[i] = componentOf<engine::SpriteRenderer>(drop);
        if (drop) drop->setActive(true);
    }
    // The drops are hidden in a second pass, after the last request; without a pooler the slots
    // stay null and are skipped.
    for (engine::GameObject* drop : gameObjectsPeinture) {
        if (drop) drop->setActive(false);
    }
}

void GestionCartesScript::GereColor(int quel, bool start) {
    const Variables* v = Variables::instance;
    const int parPage = v ? v->GetCombienCartesParPage() : 12;
    const engine::Color c = v ? v->GetAlienColor(parPage * quel) : kWhite;
    // The roller's sleeve serves as the record of the colour now shown. Neighbouring pages can
    // share a colour, and turning between them then leaves the roller still.
    const engine::Color now = imageManchon ? imageManchon->color : kWhite;
    if (distance2(now, c) >= 1e-10f) {
        if (imageManchon) imageManchon->color = c;
        if (imageRappel) imageRappel->color = c;
        if (imageButtonUnlockA) imageButtonUnlockA->color = c;
        // The roller is only lifted here; easeRoller brings it down again over the next frames. At
        // start it stays at rest.
        if (!start && rouleau)
            rouleau->transform().setPosition(
                {vecBaseRouleau.x, vecBaseRouleau.y + kRouleauDrop, 0.f});
    }
    // This is outside the colour test because two pages of the same colour can still differ in
    // what is locked.
    CheckButtonUnlockVisible();
}

void GestionCartesScript::CheckButtonUnlockVisible() {
    const Variables* v = Variables::instance;
    const int parPage = v ? v->GetCombienCartesParPage() : 12;
    aliensToUnlock.clear();
    // Page 2 with 12 cards a page covers aliens 24 to 35; the loop also stops at kAliens in case
    // the last page is short.
    premierAlienToCheck = parPage * (carrouselScript ? carrouselScript->GetQuellePageActive() : 0);
    for (int q = premierAlienToCheck; q < premierAlienToCheck + parPage && q < kAliens; ++q) {
        if (v && v->IsAlienLocked(q)) aliensToUnlock.push_back(q);
    }
    // The flag is all that is set here; slideUnlockButton reads it each frame and moves the
    // button. Without a Variables instance the list stays empty and the button goes away.
    unlockVisible = !aliensToUnlock.empty();
    if (textPageComplete) {
        // The count can be written as n of n because the words are shown only when nothing on the
        // page is locked.
        const int onPage = std::min(parPage, kAliens - premierAlienToCheck);
        textPageComplete->text =
            "Page complete \xc2\xb7 " + std::to_string(onPage) + "/" + std::to_string(onPage);
        engine::GameObject& words = textPageComplete->gameObject();
        // Equal flags mean the words are in the wrong state, since they must show exactly when the
        // button does not; otherwise setActive is not called.
        if (words.activeSelf() == unlockVisible) words.setActive(!unlockVisible);
    }
    // Once the free unlocks are used up the button takes its paid look for good.
    if (v && v->GetCombienAliensUnlocked() > GameConstants::Unlock::kFreeWhileUnlockedAtMost &&
        sprites.size() >= 4) {
        if (imageButtonUnlockA) imageButtonUnlockA->sprite = sprites[2];
        if (imageButtonUnlockB) imageButtonUnlockB->sprite = sprites[3];
    }
}

// The band is a unit image, so its vertical scale is its height. The value is right only after
// layOutBands has run, and it is zero without an image.
float GestionCartesScript::GetImageRappelHeight() const {
    return imageRappel ? imageRappel->gameObject().transform().localScale().y : 0.f;
}

void GestionCartesScript::ClickCarteAlien(int quelle) {
    Variables* v = Variables::instance;
    if (!v || quelle < 0 || quelle >= kAliens) return;
    if (!carrouselScript || !carrouselScript->TakesCardClick()) return;  // the end of a drag
    if (v->IsAlienLocked(quelle) || IsAnimUnlock()) return;
    // A card of a neighbouring page, partly shown during a drag, cannot be picked.
    if (quelle / v->GetCombienCartesParPage() != carrouselScript->GetQuellePageActive()) return;
    // The choice is stored only after the checks above have passed, so a refused tap changes
    // neither the selection nor the marker.
    v->SetQuelAlien(quelle);
    if (imageSelected) {
        if (engine::GameObject* c = carte(quelle))
            imageSelected->gameObject().transform().setPosition(c->transform().position());
        // Shown at once, even if the tap falls in the hidden half of a blink.
        imageSelected->color = kWhite;
    }
    PlayClickIfAny();
}

void GestionCartesScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    const float h = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    if (engine().time().timeSinceLevelLoad > 0.25f && !adsLaunched) {
        // Set before the holder is looked up, so the launch is tried once even if there is no
        // holder.
        adsLaunched = true;
        if (AdsScript* ads = adsHolder.get()) ads->gameObject().setActive(true);
    }
    gereAdOutcome();
    blinkMarker(dt);
    slideUnlockButton(dt, h);
    // easeRoller is left out while the unlock animation runs, as it would pull the roller back
    // towards its rest.
    if (unlockAnim) {
        gereReel(dt);
    } else {
        easeRoller(dt);
    }
    if (peinturePlay) GestionPeinture();
    restFallenDrops(h);
}

void GestionCartesScript::restFallenDrops(float h) {
    // A burst shows its drops again by their place in the ring, so hiding one changes neither
    // the next burst nor which drop it throws.
    for (size_t i = 0; i < kPeintures; ++i) {
        engine::GameObject* drop = gameObjectsPeinture[i];
        if (!drop || !drop->activeSelf() || !rb2dPeinture[i] || !srPeinture[i]) continue;
        // A rising drop is kept even when it is below the edge, because it may still come into
        // view.
        if (rb2dPeinture[i]->velocity().y > 0.f) continue;  // still rising
        const engine::Transform& t = drop->transform();
        // The absolute value keeps the reach positive for a drop flipped by a negative scale; a
        // height of 2 at scale -1.5 gives 3.
        const float reach = srPeinture[i]->baseSize().y * std::fabs(t.localScale().y);
        if (t.position().y + reach < -h * 0.5f - GameConstants::Unlock::kDropRestBelow) {
            drop->setActive(false);
        }
    }
}

void GestionCartesScript::blinkMarker(float dt) {
    if (settings && settings->IsReducedMotion()) {
        pulseMarker(dt);
        return;
    }
    // Both marker styles share this clock. After a switch from the pulse, whose opacity stays at
    // 0.55 or more, the first toggle therefore hides the marker.
    temps += dt;
    if (temps < kBlink) return;
    temps = 0.f;
    if (imageSelected) imageSelected->color = imageSelected->color.a == 0.f ? kWhite : kClear;
}

void GestionCartesScript::pulseMarker(float dt) {
    temps = std::fmod(temps + dt, kPulseSeconds);
    if (!imageSelected) return;
    // The cosine starts at full: opacity is 1 at 0 s, 0.775 at 0.4 s and 0.55 at 0.8 s, and the
    // wrap at 1.6 s meets the start without a jump.
    const float wave = 0.5f + 0.5f * std::cos(2.f * engine::math::kPi * temps / kPulseSeconds);
    imageSelected->color = {1.f, 1.f, 1.f, kPulseLow + (1.f - kPulseLow) * wave};
}

void GestionCartesScript::slideUnlockButton(float dt, float h) {
    // The target is worked out afresh each frame, so a change of unlockVisible in mid-slide simply
    // turns the button round. On a screen 126 high with a rest at -50, which is 13 above the edge,
    // the hidden place is -76, 13 below it.
    if (!buttonUnlock) return;
    // Hidden as far below the bottom edge as its rest is above it.
    const float target = unlockVisible ? unlockBaseY : -h * 0.5f - (h * 0.5f + unlockBaseY);
    const float y = buttonUnlock->transform().position().y;
    vecCalcul = {0.f, engine::math::easedStep(y, target, easeFactor(speed, dt))};
    buttonUnlock->transform().setPosition({vecCalcul.x, vecCalcul.y, 0.f});
}

void GestionCartesScript::easeRoller(float dt) {
    if (!rouleau) return;
    const float y = rouleau->transform().position().y;
    // The horizontal place is always the recorded one, so just the height eases back after
    // GereColor lifts the roller.
    vecCalcul = {vecBaseRouleau.x,
                 engine::math::easedStep(y, vecBaseRouleau.y, easeFactor(speed, dt))};
    rouleau->transform().setPosition({vecCalcul.x, vecCalcul.y, 0.f});
}

void GestionCartesScript::describe(engine::Fields& f) const {
    f.add("pages", pages);
    f.add("cartes", cartes);
    f.add("cartesFond", cartesFond);
    f.add("imageAlien", imageAlien);
    f.add("imageEyes", imageEyes);
    f.add("surQuellePage", surQuellePage);
    f.add("quelleCarte", quelleCarte);
    f.add("quelAlien", quelAlien);
    f.add("imageSelected", imageSelected);
    f.add("temps", temps);
    f.add("carrouselScript", carrouselScript);
    f.add("buttonUnlock", buttonUnlock);
    f.add("unlockVisible", unlockVisible);
    f.add("unlockBaseY", unlockBaseY);
    f.add("vecCalcul", vecCalcul);
    f.add("speed", speed);
    f.add("imageRappel", imageRappel);
    f.add("rouleau", rouleau);
    f.add("imageManchon", imageManchon);
    f.add("vecBaseRouleau", vecBaseRouleau);
    f.add("aliensToUnlock", aliensToUnlock);
    f.add("premierAlienToCheck", premierAlienToCheck);
    f.add("quelAlienUnlocked", quelAlienUnlocked);
    f.add("unlockAnim", unlockAnim);
    f.add("state", state);
    f.add("vecPosRouleau", vecPosRouleau);
    f.add("distanceChangement", distanceChangement);
    f.add("tempo", tempo);
    f.add("rewardedCompleted", rewardedCompleted);
    f.add("adClosed", adClosed);
    f.add("gameObjectsPeinture", gameObjectsPeinture);
    f.add("rb2dPeinture", rb2dPeinture);
    f.add("srPeinture", srPeinture);
    f.add("peinturePlay", peinturePlay);
    f.add("tempsPeinture", tempsPeinture);
    f.add("quellePeinture", quellePeinture);
    f.add("sprites", sprites);
    f.add("imageButtonUnlockA", imageButtonUnlockA);
    f.add("imageButtonUnlockB", imageButtonUnlockB);
    f.add("goMessage", goMessage);
    f.add("adsHolder", adsHolder.get());
    f.add("adsLaunched", adsLaunched);
    f.add("textCombienFreeAliens", textCombienFreeAliens);
}
