#pragma once
// Plays the background music from its creation on, across every scene; muted by volume.

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MusicScript : public engine::Behaviour {
public:
    static MusicScript* instance;

    const char* typeName() const override { return "MusicScript"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -900; }
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void GereMusic(bool isPlayed);
    void PauseMusic();
    void PlayMusic();

    std::shared_ptr<engine::AudioClip> music;  // set by the scene

private:
    engine::AudioSource* audioSource = nullptr;
    float volume = 1.f;
};
