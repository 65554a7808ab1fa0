#pragma once
// Plays the background music from its creation on, across every scene; muted by volume.
// The music is in layers played in lockstep: the ground always, and two more that fade in as
// the play scene's run gathers momentum (its élan, 0..2: the first layer follows 0..1, the
// second 1..2).

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MusicScript : public engine::Behaviour {
public:
    static MusicScript* instance;
    static constexpr int kCouches = 3;              // the music's layers
    static constexpr float kFondu = 0.06f;          // seconds of fade when pausing and resuming
    static constexpr float kMonteeCouche = 2.f;     // seconds for a layer to fade fully in
    static constexpr float kDescenteCouche = 1.2f;  // and out

    const char* typeName() const override { return "MusicScript"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -900; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void GereMusic(bool isPlayed);
    void PauseMusic();
    void PlayMusic();
    // The run's momentum: 0 at rest, 1 at full speed, 2 at the height of a run.
    void SetElan(float elan);
    // Lowers the music to `gain` at once for a loud effect; it comes back up by itself. The
    // deeper of two ducks on top of each other wins.
    void Duck(float gain);

    std::shared_ptr<engine::AudioClip> music;  // set by the scene

private:
    void applyVolume();

    engine::AudioSource* audioSource = nullptr;
    float volume = 1.f;
    float duck = 1.f;         // the gain under a loud effect, 1 when none
    float duckHold = 0.f;     // seconds before it comes back up
    float duckRelease = 0.f;  // gain regained a second
    float elan = 0.f;
    std::array<float, kCouches> couches{1.f, 0.f, 0.f};  // the layers' volumes, eased
};
