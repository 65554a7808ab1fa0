#include "Scripts/General/MusicScript.h"

#include <algorithm>
#include <vector>

#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

MusicScript* MusicScript::instance = nullptr;

void MusicScript::onCreate() {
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
    audioSource->setVolume(volume);
    audioSource->play();
}

void MusicScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    for (int i = 1; i < kCouches; ++i) {
        const float target = std::clamp(elan - static_cast<float>(i - 1), 0.f, 1.f);
        float& c = couches[static_cast<size_t>(i)];
        c = c < target ? std::min(target, c + dt / kMonteeCouche)
                       : std::max(target, c - dt / kDescenteCouche);
        if (audioSource) audioSource->setLayerVolume(i, c);
    }
}

void MusicScript::SetElan(float e) {
    elan = std::clamp(e, 0.f, static_cast<float>(kCouches - 1));
}

void MusicScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MusicScript::GereMusic(bool isPlayed) {
    volume = isPlayed ? 1.f : 0.f;
    if (audioSource) audioSource->setVolume(volume);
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
    f.add("couches", std::vector<float>(couches.begin(), couches.end()));
}
