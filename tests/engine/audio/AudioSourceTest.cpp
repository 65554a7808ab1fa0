#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using audiotest::rms;
using audiotest::tone;

using LoopbackSource = audiotest::MixFixture;
using SilentSource = audiotest::MixFixture;

TEST_F(LoopbackSource, ScriptedSequenceIsHeardInTheMix) {
    start("loopback");
    auto note = tone("Note", 440.0, 1.0, 0.1);
    auto low = tone("Low", 330.0, 0.4, 0.1);
    auto high = tone("High", 550.0, 0.4, 0.1);
    auto hum = tone("Hum", 220.0, 2.0, 0.1);
    auto blip = tone("Blip", 880.0, 0.2, 0.1);
    AudioSource& source = newSource("Player");

    // 0.0: the 1 s note; paused at 0.5 for 0.25 s, it then plays its last half until 1.25.
    source.setClip(note);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    runTo(0.5);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    runTo(0.75);
    source.play();
    runTo(1.5);
    EXPECT_FALSE(source.isPlaying());

    // 1.5 and 1.6: two one-shots of different notes, overlapping from 1.6 to 1.9.
    source.playOneShot(low);
    runTo(1.6);
    source.playOneShot(high);
    runTo(2.0);

    // 2.0: the hum and a one-shot, muted by volume from 2.25 to 2.5.
    source.setClip(hum);
    source.play();
    source.playOneShot(note, 1.f);
    runTo(2.25);
    source.setVolume(0.f);
    runTo(2.5);
    EXPECT_TRUE(source.isPlaying());  // a muted source plays on
    source.setVolume(1.f);
    runTo(2.75);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    runTo(3.0);

    // 3.0: a 0.2 s blip on loop keeps sounding for a whole second, until stopped at 4.0.
    source.setClip(blip);
    source.setLoop(true);
    source.play();
    runTo(4.0);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    runTo(4.5);

    // 4.5: one-shots scaled by half and by two (above the source's full volume).
    source.setLoop(false);
    source.playOneShot(low, 0.5f);
    runTo(5.0);
    source.playOneShot(low, 2.f);
    runTo(5.5);

    auto mix = rendered();
    ASSERT_TRUE(mix);
    const double level = rms(*mix, 0.1, 0.45);  // one tone at full volume
    EXPECT_GT(level, 0.03);
    struct Window {
        const char* what;
        double t0, t1, relative;
    };
    const Window windows[] = {
        {"pause holds", 0.55, 0.7, 0.0},
        {"resume continues", 0.8, 1.2, 1.0},
        {"resumed note ends on time", 1.3, 1.45, 0.0},
        {"first one-shot alone", 1.52, 1.58, 1.0},
        {"two one-shots overlap", 1.65, 1.85, std::sqrt(2.0)},
        {"hum and one-shot", 2.05, 2.2, std::sqrt(2.0)},
        {"volume 0 mutes the one-shot too", 2.3, 2.45, 0.0},
        {"volume back", 2.55, 2.7, std::sqrt(2.0)},
        {"stopped", 2.8, 2.95, 0.0},
        {"looped blip after its length", 3.5, 3.95, 1.0},
        {"stopped loop", 4.1, 4.45, 0.0},
        {"half scale", 4.55, 4.85, 0.5},
        {"double scale", 5.05, 5.35, 2.0},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        const double r = rms(*mix, w.t0, w.t1);
        if (w.relative == 0.0) {
            EXPECT_LT(r, level * 0.01);
        } else {
            EXPECT_NEAR(r / level, w.relative, 0.08 * w.relative);
        }
    }
}

TEST_F(LoopbackSource, SoundStartsOnTheFrameItIsPlayed) {
    start("loopback");
    auto note = tone("Note", 440.0, 0.5, 0.2);
    AudioSource& source = newSource("Player");
    runTo(0.5);  // frame 30, 24000 sample frames in
    source.playOneShot(note);
    runTo(1.0);
    auto mix = rendered();
    ASSERT_TRUE(mix);
    long onset = -1;
    for (long f = 0; f < mix->frames() && onset < 0; ++f) {
        if (std::abs(mix->samples()[f * 2]) > 100) onset = f;
    }
    EXPECT_GE(onset, 24000);
    // OpenAL's output limiter looks 1 ms ahead; nothing else may delay the start.
    EXPECT_LT(onset, 24000 + 96);
}

TEST_F(LoopbackSource, KeptSourcePlaysAcrossSceneLoadsAndRemovedOneFallsSilent) {
    start("loopback");
    auto hum = tone("Hum", 220.0, 1.0, 0.1);
    auto note = tone("Note", 440.0, 1.0, 0.1);
    AudioSource& music = newSource("Music");
    engine->scenes().keep(music.gameObject());
    music.setClip(hum);
    music.setLoop(true);
    music.play();
    AudioSource& local = newSource("Local");
    local.setClip(note);
    local.play();
    runTo(0.5);
    engine->scenes().loadNow("B");  // the local source goes with its scene
    runTo(2.5);
    EXPECT_TRUE(music.isPlaying());
    auto mix = rendered();
    ASSERT_TRUE(mix);
    const double both = rms(*mix, 0.1, 0.45);
    const double after = rms(*mix, 0.6, 2.4);
    EXPECT_NEAR(both / after, std::sqrt(2.0), 0.1);
}

TEST_F(SilentSource, CallsAreSafeAndTellWhatWouldPlay) {
    start("none");
    auto note = tone("Note", 440.0, 1.0, 0.1);
    AudioSource& source = newSource("Player");
    source.play();  // no clip yet
    source.pause();
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());

    source.setClip(note);
    source.setPitch(2.f);  // the 1 s note lasts 0.5 s
    source.play();
    runTo(0.25);
    EXPECT_TRUE(source.isPlaying());
    source.pause();
    runTo(2.0);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    source.play();  // 0.25 s left
    runTo(2.2);
    EXPECT_TRUE(source.isPlaying());
    runTo(2.3);
    EXPECT_FALSE(source.isPlaying());

    source.setPitch(1.f);
    for (int i = 0; i < AudioSource::kMaxOneShots + 2; ++i) source.playOneShot(note, 3.f);
    runTo(3.0);
    EXPECT_TRUE(source.isPlaying());
    source.setVolume(0.f);
    runTo(3.2);
    EXPECT_TRUE(source.isPlaying());
    runTo(3.4);
    EXPECT_FALSE(source.isPlaying());

    source.setLoop(true);
    source.play();
    runTo(10.0);
    Fields fields;
    source.describe(fields);
    EXPECT_EQ(fields.json()["clip"], "Note");
    EXPECT_EQ(fields.json()["playing"], true);
    EXPECT_EQ(fields.json()["volume"], 0.0);
    // A clip changed while paused starts afresh on play().
    source.pause();
    source.setClip(tone("Other", 220.0, 0.5, 0.1));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());

    source.gameObject().destroy();
    runTo(10.1);
    EXPECT_TRUE(Log::lines().size() <= 2u);  // the scene loads only
    for (const LogLine& l : Log::lines()) EXPECT_EQ(l.level, LogLevel::Info);
}

}  // namespace
}  // namespace engine
