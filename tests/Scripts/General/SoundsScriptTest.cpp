// The two players kept across scenes: the paint effect takes the bank's sources in turn at a
// random pitch, the other effects put source 0 back to pitch 1, and both players follow the
// saved switches at start-up and the options afterwards.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace {

nlohmann::json fieldsOf(const engine::Behaviour& b) {
    engine::Fields f;
    b.describe(f);
    return f.json();
}

engine::AudioSource& bankSource(int i) {
    return *SoundsScript::instance->gameObject().child(i)->getComponent<engine::AudioSource>();
}

TEST(SoundsScriptTest, PaintTakesTheSourcesInTurnAndOtherEffectsResetPitch) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    SoundsScript& sounds = *SoundsScript::instance;
    const int expected[] = {0, 1, 2, 3, 4, 0};
    for (int n = 0; n < 6; ++n) {
        for (int i = 0; i < SoundsScript::kBankSize; ++i) bankSource(i).setPitch(5.f);
        sounds.PlayPeinture();
        for (int i = 0; i < SoundsScript::kBankSize; ++i) {
            const float pitch = bankSource(i).pitch();
            if (i == expected[n]) {
                EXPECT_GE(pitch, 0.8f) << "paint " << n;
                EXPECT_LE(pitch, 1.21f) << "paint " << n;
            } else {
                EXPECT_EQ(pitch, 5.f) << "paint " << n << " source " << i;
            }
        }
        EXPECT_EQ(fieldsOf(sounds)["quelleSource"], (n + 1) % SoundsScript::kBankSize);
    }
    // Source 0 now holds the last paint's pitch; each other effect plays at pitch 1.
    for (void (SoundsScript::*effect)() :
         {&SoundsScript::PlayClick, &SoundsScript::PlayHurt, &SoundsScript::PlayBoom}) {
        bankSource(0).setPitch(1.1f);
        (sounds.*effect)();
        EXPECT_EQ(bankSource(0).pitch(), 1.f);
    }
}

TEST(SoundsScriptTest, SwitchesOffAtStartUpThenOnFromTheOptions) {
    GameWorld w(
        {.saveText =
             R"({"privacyPolicyAccepted": true, "playSounds": false, "playMusic": false})"});
    ASSERT_TRUE(w.openPlayScene());
    SoundsScript& sounds = *SoundsScript::instance;
    MusicScript& music = *MusicScript::instance;
    engine::AudioSource& musicSource = *music.gameObject().getComponent<engine::AudioSource>();

    EXPECT_EQ(fieldsOf(sounds)["volume"], 0.f);
    EXPECT_EQ(musicSource.volume(), 0.f);
    EXPECT_TRUE(musicSource.isPlaying());  // muted, not stopped

    sounds.GereSounds(true);
    music.GereMusic(true);
    EXPECT_EQ(fieldsOf(sounds)["volume"], 1.f);
    EXPECT_EQ(fieldsOf(music)["volume"], 1.f);
    EXPECT_EQ(musicSource.volume(), 1.f);

    // The dump lists the clips by name.
    const nlohmann::json clips = fieldsOf(sounds)["audioClips"];
    for (const char* name : {"Click", "Hurt", "Boom", "Peinture"}) {
        EXPECT_EQ(clips.value(name, ""), name);
    }
}

}  // namespace
