#pragma once
// Plays the four short effects by name on a bank of five sources, as overlapping one-shots;
// muted by volume.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class MusicScript;

class SoundsScript : public engine::Behaviour {
public:
    static SoundsScript* instance;
    static constexpr int kBankSize = 5;

    const char* typeName() const override { return "SoundsScript"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -900; }
    void onCreate() override;
    void onDestroy() override;

    void GereSounds(bool isPlayed);
    void PlayClick();
    void PlayHurt();
    void PlayBoom();
    void PlayPeinture();
    // The tick of a point: "PointDix" on every tenth, "Point" otherwise; on source 0 at pitch 1.
    void PlayPoint(int score);

    // The house ad's loop while the sounds are on; null while they are off.
    std::shared_ptr<engine::AudioClip> AdLoop() const;

    std::vector<std::shared_ptr<engine::AudioClip>> sounds;  // set by the scene
    std::shared_ptr<engine::AudioClip> adLoop;               // set by the scene
    MusicScript* music = nullptr;  // set by the scene: stepped back under the loudest effects

private:
    void playOnFirst(const std::string& name);
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) const;

    std::array<engine::AudioSource*, kBankSize> audioSources{};
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClips;
    float volume = 1.f;
    int quelleSource = 0;
};

// Every button plays "Click" when the effects player exists.
void PlayClickIfAny();
