/*
 * Builds the root objects for variables, settings, alien pictures, music and sound effects, then
 * the address notice. The picture and effect lists are filled in a fixed order, so an entry's
 * place depends on everything pushed before it. Music comes before the effects because the
 * effects' script is handed a pointer to the music's script.
 */
#include "Scenes/AddressNotice.h"
#include "Scenes/Assets.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scenes {

void buildKeptObjects(engine::Scene& scene) {
    object(scene, nullptr, "Variables").addComponent<Variables>();
    object(scene, nullptr, "Settings").addComponent<SettingsScript>();

    // Every alien picture, as the editor's list holds them: bodies, then eyes, then eyelids.
    auto& aliens = object(scene, nullptr, "AliensSprites").addComponent<AliensSprites>();
    for (int n = 0; n < AliensSprites::kShapes; ++n) {
        aliens.sprites.push_back(sprite("Alien" + std::to_string(n)));
    }
    // Three gazes per shape follow the kShapes bodies, so an eye picture lands at kShapes + 3 * n
    // + gaze: shape 2 looking "-Droite" is at kShapes + 8.
    for (int n = 0; n < AliensSprites::kShapes; ++n) {
        for (const char* gaze : {"-Centre", "-Gauche", "-Droite"}) {
            aliens.sprites.push_back(sprite("Eyes" + std::to_string(n) + gaze));
        }
    }
    // Eyelids start after the bodies and eyes, at 4 * kShapes, again three per shape: shape 1's
    // "-B" is at 4 * kShapes + 4.
    for (int n = 0; n < AliensSprites::kShapes; ++n) {
        for (const char* phase : {"-A", "-B", "-C"}) {
            aliens.sprites.push_back(sprite("Paupieres" + std::to_string(n) + phase));
        }
    }

    engine::GameObject& music = object(scene, nullptr, "Music");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.setLoop(true);
    musicSource.setVolume(1.f);
    // Pausing and resuming fade, so that neither cuts the wave.
    musicSource.setFadeTime(MusicScript::kFondu);
    auto& musicScript = music.addComponent<MusicScript>();
    musicScript.music = streamedSound("Music", MusicScript::kCouches);

    engine::GameObject& sounds = object(scene, nullptr, "Sounds");
    for (int i = 0; i < SoundsScript::kBankSize; ++i) {
        object(scene, &sounds, "Source" + std::to_string(i))
            .addComponent<engine::AudioSource>()
            .setVolume(0.8f);
    }
    auto& effects = sounds.addComponent<SoundsScript>();
    effects.music = &musicScript;
    // Push order sets each effect's index, from Click at 0 to PointDix at 5; a name inserted
    // earlier would shift those after it.
    for (const char* name : {"Click", "Hurt", "Boom", "Peinture", "Point", "PointDix"}) {
        effects.sounds.push_back(sound(name));
    }
    effects.adLoop = streamedSound("AdLoop", 1);

    buildAddressNotice(scene);
}

}  // namespace Scenes
