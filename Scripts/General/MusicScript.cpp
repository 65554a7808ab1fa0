/*
 * Plays the music through one AudioSource and adjusts its mix each frame. The first instance is
 * kept across scenes and registers itself; later ones destroy their object. The output level is
 * the on/off volume times the duck gain, while the layers from 1 up separately follow elan.
 */
#include "Scripts/General/MusicScript.h"

#include <algorithm>
#include <vector>

#include "Scripts/General/GameConstants.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

MusicScript* MusicScript::instance = nullptr;

void MusicScript::onCreate() {
    // A duplicate leaves before audioSource is set, so its other methods have no source to act on.
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    engine().scenes().keep(gameObject());
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (Variables::instance && !Variables::instance->IsPlayMusic()) {
        volume = 0.f;
        if (audioSource) audioSource->setVolume(0.f);
    }
}

void MusicScript::onStart() {
    if (!audioSource) return;
    audioSource->setClip(music);
    applyVolume();
    audioSource->play();
}

void MusicScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    for (int i = 1; i < kCouches; ++i) {
        // Layer i fills as elan goes from i - 1 to i: at 0.5, layer 1 aims for 0.5 and any above
        // it for 0.
        const float target = std::clamp(elan - static_cast<float>(i - 1), 0.f, 1.f);
        float& c = couches[static_cast<size_t>(i)];
        c = c < target ? std::min(target, c + dt / kMonteeCouche)
                       : std::max(target, c - dt / kDescenteCouche);
        if (audioSource) audioSource->setLayerVolume(i, c);
    }
    if (duck < 1.f) {
        if (duckHold > 0.f) {
            duckHold -= dt;
        } else {
            duck = std::min(1.f, duck + dt * duckRelease);
        }
        applyVolume();
    }
}

void MusicScript::Duck(float gain) {
    gain = std::clamp(gain, 0.f, 1.f);
    // An equal gain is ignored too, so repeating a duck does not lengthen its hold.
    if (gain >= duck && duckHold > 0.f) return;  // a deeper duck is already held
    duck = std::min(duck, gain);
    duckHold = GameConstants::Mix::kDuckHold;
    // The rate is scaled to the depth, so the release takes the same time from any level: from
    // 0.45 it is 0.55 / 0.4 = 1.375 per second.
    duckRelease = (1.f - duck) / GameConstants::Mix::kDuckRelease;
    applyVolume();
}

void MusicScript::applyVolume() {
    if (audioSource) audioSource->setVolume(volume * duck);
}

void MusicScript::SetElan(float e) {
    elan = std::clamp(e, 0.f, static_cast<float>(kCouches - 1));
}

void MusicScript::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (instance == this) instance = nullptr;
}

void MusicScript::GereMusic(bool isPlayed) {
    volume = isPlayed ? 1.f : 0.f;
    applyVolume();
}

void MusicScript::PauseMusic() {
    if (audioSource) audioSource->pause();
}

void MusicScript::PlayMusic() {
    if (audioSource) audioSource->play();
}

void MusicScript::describe(engine::Fields& f) const {
    f.add("instance", instance);
    f.add("audioSource", audioSource);
    f.add("music", music ? music->name() : std::string());
    f.add("volume", volume);
    f.add("elan", elan);
    f.add("duck", duck);
    f.add("couches", std::vector<float>(couches.begin(), couches.end()));
}
