/*
 * Turns touches into a horizontal position of the base object and an active page number. Each
 * frame onUpdate feeds the touches to readTouch, lets Recale ease the strip if no finger controls
 * it, and then calls pageChanged if the page differs from the one last announced. Drags, flicks
 * and TurnPage therefore just set quellePageActive, and the dots and colours follow from that one
 * comparison. The held fingers live in three parallel vectors, fingerId, oldPosX and newPosX,
 * which must grow and shrink together.
 */
#include "Scripts/Menu/CarrouselScript.h"

#include <algorithm>
#include <cmath>

#include "Scripts/General/Variables.h"
#include "Scripts/Menu/DotsScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {
// Past either end the strip follows the finger at this fraction of its speed.
constexpr float kOverdrag = 0.25f;
// A release faster than this (units per second) is a flick.
constexpr float kFlickSpeed = 50.f;
// A flick turns the page only after the strip moved this far since the finger went down.
constexpr float kFlickDistance = 2.f;
// A touch that moved the strip farther than this is a drag, not a click on a card.
constexpr float kClickSlack = 0.5f;
// The strip counts as resting on its page this close to it.
constexpr float kRestSlack = 0.1f;
}  // namespace

float CarrouselScript::gameWidth() const {
    return Variables::instance ? Variables::instance->GetGameWidth() : 63.f;
}

float CarrouselScript::espaceEntrePages() const {
    return Variables::instance ? Variables::instance->GetEspaceEntrePages() : 46.f;
}

float CarrouselScript::baseX() const {
    return baseCarrousel ? baseCarrousel->transform().position().x : 0.f;
}

void CarrouselScript::onStart() {
    const Variables* v = Variables::instance;
    const int parPage = v ? v->GetCombienCartesParPage() : 12;
    // Integer division gives the page: with 12 cards a page, alien 30 opens page 2, and at a
    // spacing of 46 the base starts at x = -92.
    quellePageActive = (v ? v->GetQuelAlien() : 0) / parPage;
    nombrePage = Variables::combienAliens / parPage;
    baseCarrousel = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
    if (baseCarrousel) {
        const engine::Vec3 p = baseCarrousel->transform().position();
        baseCarrousel->transform().setPosition(
            {-espaceEntrePages() * static_cast<float>(quellePageActive), p.y, 0.f});
    }
    cam = scene().mainCamera();
    // Marking the first page as already announced keeps the first onUpdate from calling
    // pageChanged; the start variants below set sizes and colours at once, without easing or a
    // roller drop.
    quellePageDots = quellePageActive;
    if (dotsScript) dotsScript->ChangeDotBigStart(quellePageActive);
    if (gestionCartesScript) gestionCartesScript->GereColor(quellePageActive, true);
}

bool CarrouselScript::takesInput() const {
    const bool ready = MenuControler::instance && MenuControler::instance->IsMenuReady();
    const bool anim = gestionCartesScript && gestionCartesScript->IsAnimUnlock();
    const bool message = gameObjectMessage && gameObjectMessage->activeInHierarchy();
    return ready && !anim && !message;
}

void CarrouselScript::onUpdate() {
    if (cam && baseCarrousel) {
        const bool takes = takesInput();
        for (const engine::Touch& t : engine().input().touches()) {
            if (takes) {
                readTouch(t);
            } else if (t.phase == engine::TouchPhase::Ended ||
                       t.phase == engine::TouchPhase::Canceled) {
                // A finger lifted while the strip takes no input (the menu on its way out) is
                // gone all the same, and flicks nothing.
                if (dropFinger(t.fingerId)) controlEnCours = false;
            }
        }
    }
    // This runs after the touches, so a strip released in this frame starts easing in the same
    // frame.
    if (!controlEnCours) Recale();
    if (quellePageDots != quellePageActive) pageChanged();
}

void CarrouselScript::readTouch(const engine::Touch& t) {
    const engine::Vec3 world = cam->screenToWorld(t.position);
    switch (t.phase) {
        case engine::TouchPhase::Began: {
            // The grab zone is centred on the base: a height of 58 accepts touches up to 29 units
            // above or below it.
            const float half =
                static_cast<float>(Variables::instance ? Variables::instance->GetHauteurCarrousel()
                                                       : 58) /
                2.f;
            const float baseY = baseCarrousel->transform().position().y;
            if (world.y < baseY - half || world.y > baseY + half) return;  // ignored for life
            // A finger turned away above is not recorded here, so its later events match no entry.
            fingerId.push_back(t.fingerId);
            newPosX.push_back(world.x);
            oldPosX.push_back(world.x);
            vecPositionClick = world.xy();
            // Cleared so that a tap that never moves is released with a speed of zero.
            ecartTouch = 0.f;
            controlEnCours = true;
            peutSwip = true;
            // A second finger joining a drag keeps the first one's starting point, so the distance
            // moved and the lost click are not forgotten.
            if (fingerId.size() == 1) {
                departCarrouselX = baseX();
                peutClickCarte = true;
            }
            return;
        }
        case engine::TouchPhase::Moved: {
            if (fingerId.empty()) return;
            for (size_t k = 0; k < fingerId.size(); ++k) {
                if (fingerId[k] != t.fingerId) continue;
                oldPosX[k] = newPosX[k];
                newPosX[k] = world.x;
            }
            // The longest-held finger alone moves the strip. The others still have their positions
            // updated, so when the first lifts, the next one takes over from where it is and the
            // strip does not jump.
            if (fingerId[0] == t.fingerId) {
                ecartTouch = newPosX[0] - oldPosX[0];
                GestionMouvement(ecartTouch);
            }
            return;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // dropFinger also returns true for an unknown finger when none is held, so
            // controlEnCours is tested too; otherwise lifting an ignored finger would run release.
            if (dropFinger(t.fingerId) && controlEnCours) release();
            return;
        case engine::TouchPhase::Stationary:
            return;
    }
}

bool CarrouselScript::dropFinger(int id) {
    // Walking backwards keeps the remaining indices valid while entries are erased.
    for (size_t k = fingerId.size(); k-- > 0;) {
        if (fingerId[k] != id) continue;
        fingerId.erase(fingerId.begin() + static_cast<long>(k));
        oldPosX.erase(oldPosX.begin() + static_cast<long>(k));
        newPosX.erase(newPosX.begin() + static_cast<long>(k));
    }
    return fingerId.empty();
}

// Moves the base by the finger's step, damped past the first and last pages. A step that would
// cross the outer limit is dropped, leaving the strip where it is, not clamped to the limit.
void CarrouselScript::GestionMouvement(float ecart) {
    const float x = baseX();
    const float q = ecart * kOverdrag;
    const float w = gameWidth();
    const float lastRest = -espaceEntrePages() * static_cast<float>(quellePageActive);
    float nx = x;
    if (quellePageActive == 0 && x + q > 0.f) {
        // With a width of 63 the strip can be pulled to just under x = 15.75; there a finger step
        // of 4 moves it by 1.
        if (x + q < w * kOverdrag) nx = x + q;
    } else if (quellePageActive == nombrePage - 1 && x + q < lastRest) {
        // The mirror case: with 8 pages 46 apart the last page rests at -322, and the strip stops
        // short of -337.75.
        if (x + q > -w * kOverdrag + lastRest) nx = x + q;
    } else {
        nx = x + ecart;
    }
    const float y = baseCarrousel->transform().position().y;
    vecTemporaire = {nx, y};
    baseCarrousel->transform().setPosition({nx, y, 0.f});
    CheckChangementDePage();
    // Dragging back to the start does not restore the click; only a new first finger does.
    if (std::fabs(baseX() - departCarrouselX) > kClickSlack) peutClickCarte = false;
}

void CarrouselScript::CheckChangementDePage() {
    const float x = baseX();
    const float e = espaceEntrePages();
    // At or beyond either end page the number is left alone, which also keeps p below within 0 and
    // nombrePage - 1. With a spacing of 46, x = -68 gives 91 / 46, page 1, and x = -70 gives 93 /
    // 46, page 2.
    if (!(x < 0.f && x > -e * static_cast<float>(nombrePage - 1))) return;
    // The page whose centre is nearest the screen's centre.
    const int p = static_cast<int>((e / 2.f - x) / e);
    if (p == quellePageActive) return;
    // The drag has already turned a page by distance, so its release must not flick on to another
    // one.
    peutSwip = false;
    quellePageActive = p;
    if (gestionCartesScript) gestionCartesScript->CheckButtonUnlockVisible();
}

void CarrouselScript::release() {
    controlEnCours = false;
    const float dt = engine().time().deltaTime;
    // A last step of -1 unit in a frame of 0.016 s gives 62.5, a flick towards the next page; a
    // zero frame time gives no flick instead of a division by zero.
    vitesse = dt > 0.f ? -ecartTouch / dt : 0.f;  // a finger moving left gives a positive speed
    const bool flick = vitesse < -kFlickSpeed || vitesse > kFlickSpeed;
    if (!flick || !peutSwip || std::fabs(baseX() - departCarrouselX) <= kFlickDistance) return;
    bool changed = false;
    if (vitesse > 0.f && quellePageActive + 1 < nombrePage) {
        ++quellePageActive;
        changed = true;
    } else if (vitesse < 0.f && quellePageActive - 1 >= 0) {
        --quellePageActive;
        changed = true;
    }
    if (changed && gestionCartesScript) gestionCartesScript->CheckButtonUnlockVisible();
}

bool CarrouselScript::TurnPage(int by) {
    const int to = quellePageActive + by;
    if (!takesInput() || !fingerId.empty() || to < 0 || to >= nombrePage) return false;
    // Setting the number is enough: the next onUpdate eases the strip over and announces the page.
    quellePageActive = to;
    if (gestionCartesScript) gestionCartesScript->CheckButtonUnlockVisible();
    return true;
}

void CarrouselScript::Recale() {
    if (!baseCarrousel) return;
    const float target = -espaceEntrePages() * static_cast<float>(quellePageActive);
    const engine::Vec3 p = baseCarrousel->transform().position();
    // Inside the slack the strip is left as it is, not snapped, and recalEnCours goes false, which
    // lets PeutUnlock return true.
    if (p.x < target - kRestSlack || p.x > target + kRestSlack) {
        recalEnCours = true;
        vecRecaleArrivee = {target, p.y};
        baseCarrousel->transform().setPosition(
            engine::math::easedStep(p, {target, p.y, 0.f}, engine().time().deltaTime * speedMove));
    } else {
        recalEnCours = false;
    }
}

void CarrouselScript::pageChanged() {
    // Recorded first so that the change is announced once, however many frames the easing takes.
    quellePageDots = quellePageActive;
    if (dotsScript) dotsScript->ChangeDotBig(quellePageActive);
    if (gestionCartesScript) gestionCartesScript->GereColor(quellePageActive, false);
}

void CarrouselScript::onApplicationPause(bool paused) {
    // The fingers held at the pause are dropped: the strip snaps back, and they are ignored
    // until they lift.
    if (!paused || fingerId.empty()) return;
    fingerId.clear();
    oldPosX.clear();
    newPosX.clear();
    ecartTouch = 0.f;
    // Giving up control hands the strip to Recale, which eases it to whichever page the drag had
    // reached.
    controlEnCours = false;
    peutSwip = false;
}

void CarrouselScript::describe(engine::Fields& f) const {
    f.add("baseCarrousel", baseCarrousel);
    f.add("cam", cam);
    f.add("quellePageActive", quellePageActive);
    f.add("nombrePage", nombrePage);
    f.add("vecPositionClick", vecPositionClick);
    f.add("vecTemporaire", vecTemporaire);
    f.add("vitesse", vitesse);
    f.add("speedMove", speedMove);
    f.add("vecRecaleArrivee", vecRecaleArrivee);
    f.add("fingerId", fingerId);
    f.add("oldPosX", oldPosX);
    f.add("newPosX", newPosX);
    f.add("controlEnCours", controlEnCours);
    f.add("peutSwip", peutSwip);
    f.add("recalEnCours", recalEnCours);
    f.add("ecartTouch", ecartTouch);
    f.add("departCarrouselX", departCarrouselX);
    f.add("peutClickCarte", peutClickCarte);
    f.add("dotsScript", dotsScript);
    f.add("quellePageDots", quellePageDots);
    f.add("gestionCartesScript", gestionCartesScript);
    f.add("gameObjectMessage", gameObjectMessage);
}
