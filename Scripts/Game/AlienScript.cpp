/*
 * Dresses the alien from the shared sprite catalogue, then animates it by swapping pictures on its
 * child renderers. onStart has to run first, because it finds the renderers and the rigid body the
 * other methods work on. Each unpaused update advances the blink, the gaze and the smoke, which
 * keep separate timers. ToucheFeu recolours those same renderers and activates the smoke object,
 * without which the smoke animation returns early.
 */
#include "Scripts/Game/AlienScript.h"

#include "Scripts/Game/CameraScript.h"
#include "Scripts/Game/DeathFlashScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// A blink waits this long between two blinks, and each of its pictures lasts at least the step.
constexpr float kBlinkPause = 3.f;
constexpr float kBlinkStep = 0.02f;
constexpr int kBlinkSteps = 5;
// The eyes keep a direction at least this long.
constexpr float kGazeHold = 0.5f;
constexpr float kSmokeStep = 0.1f;

// A missing child gives null instead of failing, so each renderer is tested before use.
engine::SpriteRenderer* rendererOf(engine::GameObject& o, int child) {
    engine::GameObject* c = o.child(child);
    return c ? c->getComponent<engine::SpriteRenderer>() : nullptr;
}

// Without a controller this and gamePaused answer false, so the alien stays animated.
bool gameOver() {
    return GameControler::instance && GameControler::instance->IsGameOver();
}
bool gamePaused() {
    return GameControler::instance && GameControler::instance->IsGamePaused();
}
}  // namespace

// Read again at each eye or lid change, whereas the body's sprite and tint are set in onStart
// alone. Falls back to alien 0.
int AlienScript::quelAlien() {
    return Variables::instance ? Variables::instance->GetQuelAlien() : 0;
}

void AlienScript::onStart() {
    rigidBody2D = gameObject().getComponent<engine::Rigidbody>();
    spriteBody = rendererOf(gameObject(), kBody);
    spriteEyes = rendererOf(gameObject(), kEyes);
    spritePaupieres = rendererOf(gameObject(), kPaupieres);

    const int quel = quelAlien();
    if (const AliensSprites* catalogue = AliensSprites::instance) {
        if (spriteBody) spriteBody->sprite = catalogue->GetSpriteBody(quel);
        if (spriteEyes) spriteEyes->sprite = catalogue->GetSpriteEyes(quel, "-Centre");
        if (spritePaupieres) spritePaupieres->sprite = catalogue->GetSpritePaupieres(quel, "-A");
    }
    // Bodies and eyelids are drawn light grey for this tint; the eyes keep their own colours.
    if (Variables::instance) {
        const engine::Color tint = Variables::instance->GetAlienColor(quel);
        if (spriteBody) spriteBody->color = tint;
        if (spritePaupieres) spritePaupieres->color = tint;
    }
    if (spritePaupieres) spritePaupieres->gameObject().setActive(false);

    spriteSmoke = rendererOf(gameObject(), kSmoke);
    // Pairs with the 180 degree turn in ToucheFeu: half a turn plus a vertical flip leaves the
    // picture upright, mirrored left to right.
    if (spriteSmoke) spriteSmoke->flipY = true;
}

void AlienScript::onUpdate() {
    // Stops the blink and gaze timers too. The smoke compares real time, so after a pause of 0.1 s
    // or more its next picture is due at once.
    if (gamePaused()) return;
    const float dt = engine().time().deltaTime;
    blink(dt);
    gaze(dt);
    smoke();
}

// paupieresTime serves both as the pause before a blink and as the age of the current picture. It
// starts at 2, so the first blink comes after about one second.
void AlienScript::blink(float dt) {
    paupieresTime += dt;
    if (!jouePaupieres && paupieresTime >= kBlinkPause) {
        paupieresTime = 0.f;
        jouePaupieres = true;
        quelleImagePaupieres = 0;
        if (spritePaupieres) spritePaupieres->gameObject().setActive(true);
    }
    if (jouePaupieres && paupieresTime >= kBlinkStep) {
        // Time beyond the step is dropped and one call advances one picture at most: with 0.016 s
        // frames each picture lasts two frames.
        paupieresTime = 0.f;
        const int k = quelleImagePaupieres++;
        // The lids close and open again: A (already shown), B, C, B, A.
        static constexpr const char* kPhases[] = {"-B", "-C", "-B", "-A"};
        if (k < 4 && spritePaupieres && AliensSprites::instance) {
            spritePaupieres->sprite =
                AliensSprites::instance->GetSpritePaupieres(quelAlien(), kPhases[k]);
        }
        // The fifth step (k = 4) has no picture of its own. It hides the lids after the last A has
        // had its time, leaving A in place for the next blink's start.
        if (quelleImagePaupieres == kBlinkSteps) {
            jouePaupieres = false;
            if (spritePaupieres) spritePaupieres->gameObject().setActive(false);
        }
    }
}

void AlienScript::tryGaze(const std::string& orientation) {
    const AliensSprites* catalogue = AliensSprites::instance;
    if (!catalogue || !spriteEyes) return;
    const engine::Sprite* eyes = catalogue->GetSpriteEyes(quelAlien(), orientation);
    // Sprites are compared by pointer. Refused turns leave minimumTime running, so the half second
    // counts from the last change made here.
    if (spriteEyes->sprite == eyes || minimumTime < kGazeHold || gameOver()) return;
    spriteEyes->sprite = eyes;
    minimumTime = 0.f;
}

void AlienScript::gaze(float dt) {
    minimumTime += dt;
    // Both limits are strict: x = -12 asks for -Droite, while x = 9 still asks for -Centre. The
    // request is repeated every unpaused frame, so a turn refused by the hold happens later if
    // still wanted.
    const float x = transform().position().x;
    // Near an end the alien looks back towards the middle of the plank.
    if (x < -kBordGaze) {
        tryGaze("-Droite");
    } else if (x > kBordGaze) {
        tryGaze("-Gauche");
    } else {
        tryGaze("-Centre");
    }
}

void AlienScript::smoke() {
    // The empty test also protects the modulo below from dividing by zero.
    if (!spriteSmoke || !spriteSmoke->gameObject().activeSelf() || spritesSmoke.empty()) return;
    const double now = engine().time().realtimeSinceStartup;
    if (now - time < kSmokeStep) return;
    time = now;
    // Wraps to the first picture: with four pictures, 3 is followed by 0.
    quelleImageSmoke = (quelleImageSmoke + 1) % static_cast<int>(spritesSmoke.size());
    spriteSmoke->sprite = spritesSmoke[quelleImageSmoke];
}

void AlienScript::ToucheFeu() {
    if (spriteBody) spriteBody->color = colorGrise;
    if (spritePaupieres) spritePaupieres->color = colorGrise;
    if (spriteSmoke) {
        engine::GameObject& smokeObject = spriteSmoke->gameObject();
        const engine::Vec3 p = transform().position();
        smokeObject.setActive(true);
        smokeObject.transform().setPosition({p.x, p.y + kSmokeHeight, 0.f});
        // Upright on screen either way; a tilted alien's smoke turns over and shows mirrored.
        if (transform().rotation() == 0.f) {
            smokeObject.transform().setRotation(0.f);
            spriteSmoke->flipY = false;
        } else {
            smokeObject.transform().setRotation(180.f);
        }
    }
    // Set directly, since tryGaze could refuse the turn because of its hold time or a finished
    // game.
    if (spriteEyes && AliensSprites::instance) {
        spriteEyes->sprite = AliensSprites::instance->GetSpriteEyes(quelAlien(), "-Centre");
    }
    if (cameraScript) cameraScript->ToucheFeu();
    if (deathFlash) {
        const engine::Vec3 p = transform().position();
        deathFlash->Play(p.x, p.y);
    }
}

void AlienScript::SetPause() {
    if (rigidBody2D) rigidBody2D->setBodyType(engine::Rigidbody::BodyType::Static);
}

// Sets Dynamic whatever the type was before SetPause, so the body is expected to be dynamic during
// play.
void AlienScript::RemovePause() {
    if (rigidBody2D) rigidBody2D->setBodyType(engine::Rigidbody::BodyType::Dynamic);
}

void AlienScript::describe(engine::Fields& f) const {
    f.add("rigidBody2D", rigidBody2D);
    f.add("spriteBody", spriteBody);
    f.add("spriteEyes", spriteEyes);
    f.add("spritePaupieres", spritePaupieres);
    f.add("spriteSmoke", spriteSmoke);
    f.add("paupieresTime", paupieresTime);
    f.add("jouePaupieres", jouePaupieres);
    f.add("quelleImagePaupieres", quelleImagePaupieres);
    f.add("spritesSmoke", spritesSmoke);
    f.add("time", time);
    f.add("quelleImageSmoke", quelleImageSmoke);
    f.add("minimumTime", minimumTime);
    f.add("colorGrise", colorGrise);
    f.add("cameraScript", cameraScript);
}
