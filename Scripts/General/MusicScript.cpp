#include "Scripts/General/MusicScript.h"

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
}
