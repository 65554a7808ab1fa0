/*
 * Turns steering input into the tilt of the plank and decides when the alien loses its footing.
 * CombienMove shifts the target angle, and onFixedUpdate eases the axis towards it, watches the
 * joint for a slide past the plank's end and advances the boom flash. CheckBarrieres widens the
 * joint's limits as barriers go, which is what lets the alien reach that end. Both ways to lose,
 * sliding off and touching fire, end in the GameControler's GameOver, after which the axis holds
 * its tilt.
 */
#include "Scripts/Game/PlateformeScript.h"

#include <iterator>
#include <vector>

#include "Scripts/Game/AlienScript.h"
#include "Scripts/Game/BurstScript.h"
#include "Scripts/Game/CameraScript.h"
#include "Scripts/Game/EdgeCalloutScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kTiltBound = 45.f;
constexpr float kBoomScale = 8.f;
const engine::Color kBoomBlack{0.f, 0.f, 0.f, 1.f};
const engine::Color kBoomWhite{1.f, 1.f, 1.f, 1.f};
const engine::Color kBoomYellow = engine::Color::bytes(255, 253, 134);

bool gameOver() {
    return GameControler::instance && GameControler::instance->IsGameOver();
}

engine::SpriteRenderer* rendererOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void PlateformeScript::onStart() {
    const float height = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    // A game height of 126 puts the platform at y = -63 + 43 = -20.
    transform().setPosition({0.f, -height / 2.f + 43.f, 0.f});

    gameObjectAxe = gameObject().child(0);
    gameObjectCharacter = gameObject().child(1);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the left barrier and 1 the right one, matching the axis's children 1 and 2;
        // ejectBarriere relies on this order.
        engine::GameObject* barriere = gameObjectAxe ? gameObjectAxe->child(i + 1) : nullptr;
        rigidbody2DsBarrieres[i] = barriere ? barriere->getComponent<engine::Rigidbody>() : nullptr;
    }
    alienScript = gameObjectCharacter ? gameObjectCharacter->getComponent<AlienScript>() : nullptr;
    spriteBarriereGauche = rendererOf(gameObjectAxe ? gameObjectAxe->child(1) : nullptr);
    spriteBarriereDroite = rendererOf(gameObjectAxe ? gameObjectAxe->child(2) : nullptr);
}

void PlateformeScript::CombienMove(float combien) {
    // The drag amount counts as a rate per physics step: 1.2 degrees per unit at 60 steps/s.
    const float step = combien / engine().time().fixedDeltaTime / 50.f;
    speed = step;
    // The bound is tested on the side the drag moves towards. At 60 steps a second a drag of 10
    // adds 12 degrees, so a target of 40 stops at 45.
    if (combien < 0.f) {
        rotation = rotation + step >= -kTiltBound ? rotation + step : -kTiltBound;
    } else {
        rotation = rotation + step <= kTiltBound ? rotation + step : kTiltBound;
    }
}

void PlateformeScript::onFixedUpdate() {
    // Switching the joint off also closes this branch, so a fall is handled a single time.
    if (sliderJoint && sliderJoint->enabled()) {
        const float t = sliderJoint->jointTranslation();
        if (t > kFallOffTranslation || t < -kFallOffTranslation) {
            // Off the open end: the alien falls freely from here on, and the run is over.
            sliderJoint->setEnabled(false);
            if (GameControler::instance && !GameControler::instance->IsGameOver()) {
                GameControler::instance->GameOver();
            }
        }
    }

    // Once the run is over the axis stops turning, while the flash below still plays out.
    if (!gameOver() && gameObjectAxe) {
        smoothFloat = engine::math::easedStep(smoothFloat, rotation, lerpSpeed);
        // The axis turns by velocity over the step, so that the joint carries the alien round at
        // the speed it is seen to move, and an alien let go mid-swing flies on as it should.
        if (auto* body = gameObjectAxe->getComponent<engine::Rigidbody>()) {
            // The body is given a world angle, so the platform's own rotation is added; the
            // fallback sets a local angle and needs no such sum.
            body->moveRotation(transform().rotation() + smoothFloat);
        } else {
            gameObjectAxe->transform().setLocalRotation(smoothFloat);
        }
    }

    stepBoom();
}

// The sprite's own colour tells which stage the flash is in: red at 0 means black, blue at 1 means
// white, and yellow matches neither. Black turns white from 0.05 seconds and white turns yellow
// from 0.1. Steps that change no colour take 0.1 off the alpha while the sprite is shown, until it
// reaches zero and the sprite is hidden.
void PlateformeScript::stepBoom() {
    timeBoom += engine().time().fixedDeltaTime;
    if (!spriteBoom) return;
    const engine::Color current = spriteBoom->color;
    if (timeBoom >= 0.05f && current.r == 0.f) {
        colorBoom = kBoomWhite;
        spriteBoom->color = colorBoom;
        // Leaving here matters: the fade below works from the colour read before the change and
        // would write black back over the white.
        return;
    }
    if (timeBoom >= 0.1f && current.b == 1.f) {
        // White starts again at full alpha, but yellow takes over the alpha that white has faded
        // to.
        colorBoom = {kBoomYellow.r, kBoomYellow.g, kBoomYellow.b, current.a};
        spriteBoom->color = colorBoom;
    } else if (spriteBoom->gameObject().activeSelf()) {
        colorBoom = current;
        colorBoom.a = current.a - 0.1f;
        if (colorBoom.a <= 0.f) {
            spriteBoom->gameObject().setActive(false);
        } else {
            spriteBoom->color = colorBoom;
        }
    }
}

void PlateformeScript::ActiveBoom(engine::Vec2 position) {
    // Time and colour are reset together, since stepBoom reads both to find its stage; a new boom
    // thus restarts a flash still in progress.
    timeBoom = 0.f;
    colorBoom = kBoomBlack;
    if (spriteBoom) {
        spriteBoom->color = colorBoom;
        engine::Transform& t = spriteBoom->transform();
        // The same vector serves first for the scale and then for the position, so the order of
        // these lines matters.
        vecPosBoom = {kBoomScale, kBoomScale};
        t.setLocalScale({vecPosBoom.x, vecPosBoom.y, t.localScale().z});
        vecPosBoom = position;
        t.setPosition({vecPosBoom.x, vecPosBoom.y, 0.f});
        const bool calm = settings && settings->IsReducedMotion();
        spriteBoom->gameObject().setActive(!calm);
    }
    if (burst) burst->Play(position);
    if (cameraScript) cameraScript->Shake();
}

void PlateformeScript::ejectBarriere(int i) {
    engine::Rigidbody* body = rigidbody2DsBarrieres[i];
    // The left barrier flies up and to the right turning anticlockwise; the right one mirrors it.
    const float sign = i == 0 ? -1.f : 1.f;
    if (body) {
        body->setBodyType(engine::Rigidbody::BodyType::Dynamic);
        // With the ejection values -10, 120 and 180, the left barrier gets velocity (10, 120) and
        // spin 180, the right one (-10, 120) and spin -180.
        body->setVelocity({sign * vecValeursEjection.x, vecValeursEjection.y});
        body->setAngularVelocity(-sign * vecValeursEjection.z);
        ActiveBoom(body->transform().position().xy());
    }
    engine::SpriteRenderer* renderer = i == 0 ? spriteBarriereGauche : spriteBarriereDroite;
    if (renderer) renderer->sprite = spriteBarriereFin;
}

// The score is compared for equality, so this has to be called while it stands at exactly 10 and
// again at exactly 20. The count of fallen barriers keeps a repeated call at the same score from
// dropping another.
void PlateformeScript::CheckBarrieres() {
    const int score = GameControler::instance ? GameControler::instance->GetScore() : 0;
    const float translation = sliderJoint ? sliderJoint->jointTranslation() : 0.f;
    if (combienBarrieresDown == 0 && score == etagesFinBarrieres[0]) {
        ++combienBarrieresDown;
        // The barrier on the side away from the alien goes first.
        if (translation >= 0.f) {
            ejectBarriere(0);
            // The open side's limit moves to 48, beyond the fall-off line at 29.5, while the
            // standing barrier still holds the alien at 24. An alien at translation 5, or exactly
            // 0, loses the left barrier and gets -48 to 24.
            newLimits = {-48.f, 24.f};
        } else {
            ejectBarriere(1);
            newLimits = {-24.f, 48.f};
        }
    } else if (combienBarrieresDown == 1 && score == etagesFinBarrieres[1]) {
        ++combienBarrieresDown;
        // The limits remember which barrier went first: a minimum still at -24 means the left one
        // is standing. The exact comparison works because the value was assigned from the same
        // constant.
        if (newLimits.min == -24.f) {
            ejectBarriere(0);
        } else {
            ejectBarriere(1);
        }
        newLimits = {-48.f, 48.f};
    } else {
        return;
    }
    // Reached only when a barrier has just gone, since the other case returned above.
    if (sliderJoint) sliderJoint->setLimits(newLimits.min, newLimits.max);
    if (SoundsScript::instance) SoundsScript::instance->PlayBoom();
    // An end whose barrier is gone has its limit past the plank's end.
    if (callout) {
        constexpr float standing = GameConstants::Playfield::kStandingLimit;
        callout->Show(combienBarrieresDown, newLimits.min<-standing, newLimits.max> standing);
    }
}

void PlateformeScript::GameOverFeu() {
    // Fire touched after the run has ended is ignored, so neither the freeze nor the alien's
    // reaction is repeated.
    if (gameOver()) return;
    if (gameObjectCharacter) {
        if (auto* body = gameObjectCharacter->getComponent<engine::Rigidbody>()) {
            // A static body no longer answers to gravity, so the alien stays where it burned.
            body->setBodyType(engine::Rigidbody::BodyType::Static);
        }
    }
    if (alienScript) alienScript->ToucheFeu();
    if (GameControler::instance) GameControler::instance->GameOver();
}

engine::Transform& PlateformeScript::GetTransform() const {
    return transform();
}

void PlateformeScript::describe(engine::Fields& f) const {
    f.add("gameObjectAxe", gameObjectAxe);
    f.add("gameObjectCharacter", gameObjectCharacter);
    f.add("rotation", rotation);
    f.add("speed", speed);
    f.add("sliderJoint", sliderJoint);
    f.add("newLimits", engine::Vec2{newLimits.min, newLimits.max});
    // A missing barrier is listed as null rather than left out, so the left and right places keep
    // their meaning.
    f.add("rigidbody2DsBarrieres",
          std::vector<const engine::GameObject*>{
              rigidbody2DsBarrieres[0] ? &rigidbody2DsBarrieres[0]->gameObject() : nullptr,
              rigidbody2DsBarrieres[1] ? &rigidbody2DsBarrieres[1]->gameObject() : nullptr});
    f.add("combienBarrieresDown", combienBarrieresDown);
    f.add("etagesFinBarrieres",
          std::vector<int>(std::begin(etagesFinBarrieres), std::end(etagesFinBarrieres)));
    f.add("vecValeursEjection", vecValeursEjection);
    f.add("spriteBarriereFin", spriteBarriereFin);
    f.add("spriteBarriereGauche", spriteBarriereGauche);
    f.add("spriteBarriereDroite", spriteBarriereDroite);
    f.add("lerpSpeed", lerpSpeed);
    f.add("smoothFloat", smoothFloat);
    f.add("alienScript", alienScript);
    f.add("spriteBoom", spriteBoom);
    f.add("timeBoom", timeBoom);
    f.add("colorBoom", colorBoom);
    f.add("vecPosBoom", vecPosBoom);
    f.add("cameraScript", cameraScript);
}
