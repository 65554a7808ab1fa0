/*
 * Turns effect names into one-shots on a bank of child audio sources carried from scene to scene.
 * onCreate has to run first: it indexes the clips, fills the bank and takes over the saved mute
 * state. Most effects then go through playOnFirst and source 0, while PlayPeinture rotates through
 * the bank. Both paths scale by the same volume, so muted effects are still played, at zero gain.
 */
#include "Scripts/General/SoundsScript.h"

#include <nlohmann/json.hpp>

#include "Scripts/General/GameConstants.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

SoundsScript* SoundsScript::instance = nullptr;

void SoundsScript::onCreate() {
    // A later copy leaves before it touches anything. Its onDestroy compares instance with itself,
    // so its going does not clear the pointer to the first one.
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    engine().scenes().keep(gameObject());
    audioClips.clear();
    for (const auto& c : sounds) {
        // Null clips are skipped, and of two clips with one name the later replaces the earlier.
        if (c) audioClips[c->name()] = c;
    }
    // Child order decides the source numbers. A missing child or component leaves a null slot,
    // which the play methods test for.
    for (int i = 0; i < kBankSize; ++i) {
        engine::GameObject* child = gameObject().child(i);
        audioSources[static_cast<size_t>(i)] =
            child ? child->getComponent<engine::AudioSource>() : nullptr;
    }
    // Variables has the earlier execution order, -1000 against -900, so its saved flag can be read
    // here. Without it the volume stays at 1.
    if (Variables::instance && !Variables::instance->IsPlaySounds()) volume = 0.f;
}

void SoundsScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundsScript::GereSounds(bool isPlayed) {
    volume = isPlayed ? 1.f : 0.f;
}

std::shared_ptr<engine::AudioClip> SoundsScript::clip(const std::string& name) const {
    const auto it = audioClips.find(name);
    if (it != audioClips.end()) return it->second;
    // A missing clip is silence, said once per name.
    static std::map<std::string, bool> told;
    if (!told[name]) {
        told[name] = true;
        engine::Log::warning("no sound effect named \"" + name + "\"");
    }
    return nullptr;
}

void SoundsScript::playOnFirst(const std::string& name) {
    engine::AudioSource* source = audioSources[0];
    auto c = clip(name);
    if (!source || !c) return;
    // The paint effect may have left source 0 at another pitch.
    source->setPitch(1.f);
    source->playOneShot(c, volume);
}

void SoundsScript::PlayClick() {
    playOnFirst("Click");
}
void SoundsScript::PlayHurt() {
    playOnFirst("Hurt");
}
void SoundsScript::PlayBoom() {
    // A muted blast makes no sound, so the music must not dip for it.
    if (music && volume > 0.f) music->Duck(GameConstants::Mix::kBlastDuck);
    playOnFirst("Boom");
}

void SoundsScript::PlayPoint(int score) {
    // The test above zero is needed because 0 % 10 is also 0: a score of 20 plays "PointDix",
    // while 0 and 21 play "Point".
    const bool tenth = score > 0 && score % 10 == 0;
    if (tenth && music && volume > 0.f) music->Duck(GameConstants::Mix::kTenthDuck);
    playOnFirst(tenth ? "PointDix" : "Point");
}

void SoundsScript::PlayPeinture() {
    engine::AudioSource* source = audioSources[static_cast<size_t>(quelleSource)];
    if (source) {
        // The pitch varies from 0.8 to about 1.21. It is set on the source, not on the one-shot,
        // which is why playOnFirst resets it.
        source->setPitch(engine::Random::Range(80.f, 121.f) / 100.f);
        if (auto c = clip("Peinture")) source->playOneShot(c, volume * 3.f);
    }
    // The turn advances even past a null slot, going 0, 1, 2, 3, 4 and back to 0, so one gap
    // cannot stall the rotation.
    quelleSource = (quelleSource + 1) % kBankSize;
}

std::shared_ptr<engine::AudioClip> SoundsScript::AdLoop() const {
    return volume > 0.f ? adLoop : nullptr;
}

void SoundsScript::describe(engine::Fields& f) const {
    f.add("instance", instance);
    std::vector<const engine::GameObject*> bank;
    for (auto* s : audioSources) bank.push_back(s ? &s->gameObject() : nullptr);
    f.add("audioSources", bank);
    std::vector<std::string> names;
    for (const auto& c : sounds) names.push_back(c ? c->name() : "");
    f.add("sounds", names);
    f.add("adLoop", adLoop ? adLoop->name() : std::string());
    // The clips by name (the map keeps them sorted, so that dumps compare).
    auto clips = nlohmann::json::object();
    for (const auto& [name, c] : audioClips) clips[name] = c->name();
    f.json()["audioClips"] = std::move(clips);
    f.add("volume", volume);
    f.add("quelleSource", quelleSource);
    f.add("music", music);
}

void PlayClickIfAny() {
    if (SoundsScript::instance) SoundsScript::instance->PlayClick();
}
