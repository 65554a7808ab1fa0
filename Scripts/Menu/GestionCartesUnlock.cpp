// The card grid's unlock sequence: the unlock button with its free unlocks and rewarded ads,
// the reveal by the roller's two sweeps, the paint drops, and the free-unlock counter.

#include <string>

#include "Scripts/General/AdsScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/MessageScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/RevealScript.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace U = GameConstants::Unlock;

namespace {
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

MessageScript* messageOf(engine::GameObject* panel) {
    return panel ? panel->getComponent<MessageScript>() : nullptr;
}
}  // namespace

// With a reveal set, this holds without a gap from LanceUnlock to the reveal's end: gereReel
// lowers unlockAnim and calls Show in the same step, and Show makes Showing() true at once.
bool GestionCartesScript::IsAnimUnlock() const {
    return unlockAnim || (reveal && reveal->Showing());
}

// Past the guards there are three outcomes: a free unlock at once, an ad whose result arrives
// later through RewardedCompleted, AdClosed or AdCancelled, or the no-internet message.
void GestionCartesScript::ClickUnlock() {
    if (carrouselScript && !carrouselScript->PeutUnlock()) return;
    if (aliensToUnlock.empty() || unlockAnim || rewardedCompleted || adClosed) {
        // The first tap after an ad closed without its reward only clears that mark.
        if (adClosed && !aliensToUnlock.empty() && !unlockAnim && !rewardedCompleted) {
            adClosed = false;
        }
        return;
    }
    PlayClickIfAny();
    const Variables* v = Variables::instance;
    const int unlocked = v ? v->GetCombienAliensUnlocked() : 1;
    if (unlocked > U::kFreeWhileUnlockedAtMost) {
        AdsScript* ads = AdsScript::instance;
        if (goMessage) goMessage->setActive(true);
        MessageScript* message = messageOf(goMessage);
        if (ads && ads->IsRewardedReady()) {
            if (message) message->ActiveWait();
            rewardedCompleted = false;
            adClosed = false;
            ads->ClickButtonUnlock(this);
        } else if (message) {
            message->ActiveNoInternet();
        }
        return;
    }
    LanceUnlock();
    rewardedCompleted = false;
    adClosed = false;
}

void GestionCartesScript::RewardedCompleted() {
    rewardedCompleted = true;
}

void GestionCartesScript::AdClosed() {
    adClosed = true;
    if (goMessage) goMessage->setActive(false);
}

// With both marks lowered gereAdOutcome has nothing to pair, so a cancelled ad unlocks nothing,
// and the next tap needs no clearing first.
void GestionCartesScript::AdCancelled() {
    rewardedCompleted = false;
    adClosed = false;
    if (goMessage) goMessage->setActive(false);
}

void GestionCartesScript::gereAdOutcome() {
    // The reward and the close come in either order; the unlock waits for both, once.
    if (rewardedCompleted && adClosed) {
        LanceUnlock();
        // Lowered with the launch, or the next frame would unlock a second alien from the same ad.
        rewardedCompleted = false;
        adClosed = false;
    }
}

void GestionCartesScript::LanceUnlock() {
    if (aliensToUnlock.empty()) return;  // a reward for a page emptied meanwhile unlocks nothing
    tempo = 0.f;
    unlockAnim = true;
    state = 1;
    const int r = engine::Random::Range(0, static_cast<int>(aliensToUnlock.size()));
    quelAlienUnlocked = aliensToUnlock[static_cast<size_t>(r)];
    // Saved before the reveal: leaving now keeps the alien.
    if (Variables::instance) Variables::instance->UnlockAlien(quelAlienUnlocked);
    const engine::GameObject* card = carte(quelAlienUnlocked);
    const engine::Vec3 at = card ? card->transform().position() : engine::Vec3{};
    // Target of the first descent. States 2 to 5 change only its y, so the roller stays in this
    // column until state 6 sends it home.
    vecPosRouleau = {at.x + U::kRollerOffsetX, at.y + U::kRollerLowY};
    CheckButtonUnlockVisible();
    GereTextFreeAliensDispo();
}

// State 1 waits; 2 brings the roller to the low end of the card, 3 and 4 sweep up and down, 5 and
// 6 do so again, and 7 takes it home. From state 2 on, each frame eases towards vecPosRouleau, and
// the state that arrives sets the next target.
void GestionCartesScript::gereReel(float dt) {
    // With no roller to move, the sequence is closed here; otherwise unlockAnim would stay up and
    // IsAnimUnlock would keep cards from being picked.
    if (!rouleau) {
        unlockAnim = false;
        state = 0;
        return;
    }
    if (state == 1) {
        tempo += dt;
        if (tempo >= U::kReelWait) state = 2;
        return;
    }
    const engine::Vec3 now = rouleau->transform().position();
    // Share of the remaining distance covered this frame: at speed 15 a 0.02 s frame covers 0.3 of
    // it. The clamp keeps a frame longer than 1/15 s from overshooting the target.
    const float k = engine::math::clamp01(speed * dt);
    vecCalcul = {now.x + (vecPosRouleau.x - now.x) * k, now.y + (vecPosRouleau.y - now.y) * k};
    rouleau->transform().setPosition({vecCalcul.x, vecCalcul.y, 0.f});
    const float y = vecCalcul.y;
    const engine::GameObject* card = carte(quelAlienUnlocked);
    const float cy = card ? card->transform().position().y : 0.f;
    // The easing closes in on a target without quite reaching it, so a state counts as arrived
    // within this distance: with 0.3, a target at 10 is met at 10.3 on the way down and at 9.7 on
    // the way up.
    const float d = distanceChangement;
    const size_t q = static_cast<size_t>(quelAlienUnlocked);
    switch (state) {
        case 2:
            if (y <= vecPosRouleau.y + d) {
                state = 3;
                vecPosRouleau.y = cy + U::kRollerHighY;
                peinturePlay = true;
            }
            break;
        case 3:
            if (y >= vecPosRouleau.y - d) {
                state = 4;
                vecPosRouleau.y = cy + U::kRollerLowY;
                // The silhouette turns into the coloured alien at the top of the first sweep.
                if (imageAlien[q] && Variables::instance) {
                    imageAlien[q]->color = Variables::instance->GetAlienColor(quelAlienUnlocked);
                }
                if (imageEyes[q]) imageEyes[q]->color = kWhite;
            }
            break;
        case 4:
            if (y <= vecPosRouleau.y + d) {
                state = 5;
                vecPosRouleau.y = cy + U::kRollerHighY;
            }
            break;
        case 5:
            if (y >= vecPosRouleau.y - d) {
                state = 6;
                vecPosRouleau.y = cy + U::kRollerLowY;
            }
            break;
        case 6:
            if (y <= vecPosRouleau.y + d) {
                state = 7;
                peinturePlay = false;
                // The target is set kRestLift beyond the rest height: state 7 allows no slack, and
                // aimed at the rest height itself the easing might never satisfy its test.
                vecPosRouleau = {vecBaseRouleau.x, vecBaseRouleau.y + U::kRestLift};
            }
            break;
        case 7:
            if (y >= vecBaseRouleau.y) {
                state = 0;
                rouleau->transform().setPosition({vecBaseRouleau.x, vecBaseRouleau.y, 0.f});
                unlockAnim = false;
                if (reveal) reveal->Show(quelAlienUnlocked);
            }
            break;
        default:
            break;
    }
}

// Throws one burst of drops at a time, taking them in turn from the pool; a drop still falling
// when its turn comes round is simply thrown again.
void GestionCartesScript::GestionPeinture() {
    tempsPeinture += engine().time().deltaTime;
    if (tempsPeinture < U::kPaintEvery) return;
    // Back to zero rather than less kPaintEvery: a long frame yields one burst, not several to
    // catch up.
    tempsPeinture = 0.f;
    const engine::Vec3 roller = rouleau ? rouleau->transform().position() : engine::Vec3{};
    const engine::Color colour =
        Variables::instance ? Variables::instance->GetAlienColor(quelAlienUnlocked) : kWhite;
    // The index wraps only after a whole burst, so kDrops should be a multiple of kDropsPerBurst
    // and no more than kPeintures, or i could run past the arrays.
    for (int i = quellePeinture; i < quellePeinture + U::kDropsPerBurst; ++i) {
        const size_t k = static_cast<size_t>(i);
        engine::GameObject* drop = gameObjectsPeinture[k];
        if (!drop) continue;
        drop->setActive(true);
        const float s = engine::Random::Range(10.f, 30.f) / 10.f;
        drop->transform().setLocalScale({s, s, 0.f});
        const float u = engine::Random::Range(-40.f, 41.f) / 10.f;
        drop->transform().setPosition({roller.x + 1.f + u, roller.y - U::kDropBelowRoller, 0.f});
        const float vx = engine::Random::Range(-200.f, 201.f) / 10.f;
        const int vy = engine::Random::Range(0, 110);
        if (rb2dPeinture[k]) rb2dPeinture[k]->setVelocity({vx, static_cast<float>(vy)});
        if (srPeinture[k]) srPeinture[k]->color = colour;
    }
    quellePeinture += U::kDropsPerBurst;
    if (quellePeinture >= U::kDrops) quellePeinture = 0;
    if (SoundsScript::instance) SoundsScript::instance->PlayPeinture();
}

void GestionCartesScript::GereTextFreeAliensDispo() {
    if (!textCombienFreeAliens) return;
    engine::GameObject& counter = textCombienFreeAliens->gameObject();
    const int unlocked = Variables::instance ? Variables::instance->GetCombienAliensUnlocked() : 1;
    // With the limit of 3 that the counts below imply, a fourth alien hides the counter, at the
    // same threshold from which ClickUnlock turns to ads.
    if (unlocked > U::kFreeWhileUnlockedAtMost) {
        if (counter.activeSelf()) counter.setActive(false);
        return;
    }
    if (!counter.activeSelf()) counter.setActive(true);
    // The free unlocks left: 3 with one alien unlocked, 2 with two, 1 with three, 0 with none.
    const int left = unlocked <= 0 ? 0 : U::kFreeWhileUnlockedAtMost + 1 - unlocked;
    textCombienFreeAliens->text = std::to_string(left);
}
