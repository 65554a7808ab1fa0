/*
 * Drops the options panel into place and keeps its two toggles in step with the choices held in
 * Variables. Demarre measures the platform, sets the starting and resting heights and looks up the
 * panel object; onUpdate returns early until that has been done, then eases the panel down. A
 * toggle click writes the new choice to Variables, passes it to the music or sound player, and
 * then turns the off mark.
 */
#include "Scripts/Game/OptionsScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
// The panel rests 28 units above the platform and drops the last 5.
constexpr float kAbovePlatform = 28.f;
constexpr float kDrop = 5.f;
constexpr float kSnap = 0.01f;
constexpr float kDepth = 90.f;
// Where the platform stands above the bottom edge of the screen.
constexpr float kPlatformAboveBottom = 43.f;

engine::GameObject* childOf(engine::GameObject* o, int i) {
    return o ? o->child(i) : nullptr;
}
}  // namespace

float OptionsScript::platformHeight() const {
    if (transformPlateforme) return transformPlateforme->transform().position().y;
    // Without a platform object, a game height of 126 gives -63 + 43 = -20.
    const float h = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    return -h / 2.f + kPlatformAboveBottom;
}

void OptionsScript::Demarre() {
    const float p = platformHeight();
    objectifY = p + kAbovePlatform;
    // With the platform at -20 the panel starts at 13 and comes to rest at 8.
    vecCalcul = {0.f, p + kAbovePlatform + kDrop, kDepth};
    imageBack = gameObject().child(1);
    if (imageBack) imageBack->transform().setPosition(vecCalcul);
}

void OptionsScript::onStart() {
    const Variables* v = Variables::instance;
    if (engine::GameObject* fond = gameObject().child(0)) {
        imageFond = fond->getComponent<engine::UIImage>();
        const float w = v ? v->GetGameWidth() : 63.f;
        const float h = v ? v->GetGameHeight() : 126.f;
        fond->transform().setLocalScale({w + 10.f, h + 10.f, 0.f});
    }
    engine::GameObject* panel = gameObject().child(1);
    // The panel's child 1 is the music button and child 0 the sound button; the first child of
    // each is its off mark.
    goMusic = childOf(childOf(panel, 1), 0);
    goSounds = childOf(childOf(panel, 0), 0);
    // The marks tell what the saved settings say from the first opening on.
    if (goMusic) goMusic->setActive(!(v && v->IsPlayMusic()));
    // Without Variables the inner test is false, so both off marks show.
    if (goSounds) goSounds->setActive(!(v && v->IsPlaySounds()));
}

void OptionsScript::onUpdate() {
    if (!imageBack) return;
    // Within 0.01 of the resting height the panel is set exactly onto it; the equality then holds,
    // and later frames return without moving anything.
    if (vecCalcul.y > objectifY + kSnap) {
        vecCalcul.y =
            engine::math::easedStep(vecCalcul.y, objectifY, speed * engine().time().deltaTime);
    } else if (vecCalcul.y != objectifY) {
        vecCalcul.y = objectifY;
    } else {
        return;
    }
    imageBack->transform().setPosition({0.f, vecCalcul.y, kDepth});
}

void OptionsScript::ClickButtonMusic() {
    Variables* v = Variables::instance;
    // With nowhere to keep the choice, the click changes nothing and makes no sound.
    if (!v) return;
    const bool on = !v->IsPlayMusic();
    v->ChangePlayMusic(on);
    // Muted by volume: the music keeps its place and comes back at once.
    if (MusicScript::instance) MusicScript::instance->GereMusic(on);
    if (goMusic) goMusic->setActive(!on);
    PlayClickIfAny();
}

void OptionsScript::ClickButtonSounds() {
    Variables* v = Variables::instance;
    if (!v) return;
    const bool on = !v->IsPlaySounds();
    v->ChangePlaySounds(on);
    if (SoundsScript::instance) SoundsScript::instance->GereSounds(on);
    if (goSounds) goSounds->setActive(!on);
    // At the new volume: switching effects off makes no click, switching them on does.
    PlayClickIfAny();
}

void OptionsScript::ClickButtonQuit() {
    if (GameControler::instance) GameControler::instance->QuitOptions();
    PlayClickIfAny();
}

void OptionsScript::describe(engine::Fields& f) const {
    f.add("imageFond", imageFond);
    f.add("imageBack", imageBack);
    f.add("vecCalcul", vecCalcul);
    f.add("speed", speed);
    f.add("transformPlateforme", transformPlateforme);
    f.add("objectifY", objectifY);
    f.add("goMusic", goMusic);
    f.add("goSounds", goSounds);
}
