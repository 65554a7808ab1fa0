#include "Scenes/Assets.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scenes {

void buildKeptObjects(engine::Scene& scene) {
    object(scene, nullptr, "Variables").addComponent<Variables>();

    engine::GameObject& music = object(scene, nullptr, "Music");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.setLoop(true);
    musicSource.setVolume(1.f);
    music.addComponent<MusicScript>().music = sound("Music");

    engine::GameObject& sounds = object(scene, nullptr, "Sounds");
    for (int i = 0; i < SoundsScript::kBankSize; ++i) {
        object(scene, &sounds, "Source" + std::to_string(i))
            .addComponent<engine::AudioSource>()
            .setVolume(0.8f);
    }
    auto& effects = sounds.addComponent<SoundsScript>();
    for (const char* name : {"Click", "Hurt", "Boom", "Peinture"}) {
        effects.sounds.push_back(sound(name));
    }
}

}  // namespace Scenes
