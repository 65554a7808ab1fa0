// Streamed clips: Ogg Vorbis layers decoded a little at a time, played in lockstep at their own
// volumes, looped without a gap; and the fades that keep pause and resume from stepping.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AudioTestSupport.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tools/soundgen/Analysis.h"
#include "tools/soundgen/OggWriter.h"

namespace engine {
namespace {

using audiotest::rms;

// A stereo sine of whole cycles per second, so that a looped second joins up.
std::vector<float> sineSeconds(double hz, double seconds, double amplitude) {
    const long n = std::lround(seconds * 48000);
    std::vector<float> s(static_cast<size_t>(2 * n));
    for (long i = 0; i < n; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * i / 48000.0));
        s[static_cast<size_t>(2 * i)] = s[static_cast<size_t>(2 * i + 1)] = v;
    }
    return s;
}

// The mix fixture with Ogg files written into its folder.
class StreamFixture : public audiotest::MixFixture {
protected:
    std::string ogg(const std::string& name, const std::vector<float>& samples) {
        const std::string path = dir.file(name + ".ogg");
        EXPECT_TRUE(soundgen::writeOgg(path, samples, 2, 0.4f));
        return path;
    }
    // A loop written with its edges outside what is played, as the game's music is.
    std::string loopOgg(const std::string& name, const std::vector<float>& samples) {
        const std::string path = dir.file(name + ".ogg");
        EXPECT_TRUE(soundgen::writeLoopOgg(path, samples, 2, 0.4f));
        return path;
    }
};

TEST_F(StreamFixture, OpensMatchingLayersOnlyAndHoldsNoSamples) {
    start("none");
    const std::string a = ogg("a", sineSeconds(440.0, 1.0, 0.2));
    const std::string b = ogg("b", sineSeconds(660.0, 1.0, 0.2));
    const std::string shorter = ogg("short", sineSeconds(440.0, 0.5, 0.2));

    auto clip = AudioClip::openStream("Music", {a, b});
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_EQ(clip->frames(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 48000);

    EXPECT_FALSE(AudioClip::openStream("Music", {a, shorter}));
    auto looped = AudioClip::openStream("Loop", {loopOgg("loop", sineSeconds(440.0, 1.0, 0.2))});
    ASSERT_TRUE(looped);
    EXPECT_EQ(looped->frames(), 48000);  // the loop, not the edges around it
    EXPECT_GT(looped->streamStart(), 0);
    EXPECT_FALSE(AudioClip::openStream("Music", {a, looped->streamLayers()[0]}));
    EXPECT_FALSE(AudioClip::openStream("Music", {a, dir.file("missing.ogg")}));
    EXPECT_FALSE(AudioClip::openStream("Music", {wav}));  // not written: no such file
    EXPECT_FALSE(AudioClip::openStream("Music", {}));
    EXPECT_EQ(Log::lines().size(), 6u);  // one scene load, five refusals
    Log::clear();

    // Without a device the stream keeps time and nothing is decoded.
    AudioSource& source = newSource();
    source.setClip(clip);
    source.play();
    runTo(0.5);
    EXPECT_TRUE(source.isPlaying());
    runTo(1.1);
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(clip);  // refused, said once
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(StreamFixture, LayersPlayInLockstepAtTheirVolumesAndLoopWithoutAGap) {
    start("loopback");
    // The same wave in both layers: in step, together they are exactly twice as loud.
    auto clip = AudioClip::openStream("Music", {loopOgg("a", sineSeconds(440.0, 1.0, 0.2)),
                                                loopOgg("b", sineSeconds(440.0, 1.0, 0.2))});
    ASSERT_TRUE(clip);
    AudioSource& source = newSource();
    source.setClip(clip);
    source.setLoop(true);
    source.play();
    runTo(1.0);
    source.setLayerVolume(1, 1.f);
    runTo(3.5);
    EXPECT_TRUE(source.isPlaying());
    auto mix = rendered();
    ASSERT_TRUE(mix);

    const double alone = rms(*mix, 0.1, 0.9);
    EXPECT_NEAR(alone, 0.2 / std::sqrt(2.0), 0.01);
    // The change reaches the ear within the queue's length (under 0.6 s).
    EXPECT_NEAR(rms(*mix, 1.7, 3.4) / alone, 2.0, 0.05);

    // Across each loop point no step and no gap: the waveform runs on as within a lap.
    const auto s = audiotest::floats(*mix);
    const double within = soundgen::largestStep(s, 48000 + 12000, 48000 + 36000);
    for (long seam : {96000L, 144000L}) {
        EXPECT_LE(soundgen::largestStep(s, seam - 200, seam + 200), within * 1.1) << seam;
        EXPECT_GT(rms(*mix, seam / 48000.0 - 0.01, seam / 48000.0 + 0.01), 0.25);
    }
}

TEST_F(StreamFixture, PauseAndResumeFadeSoTheWaveNeverSteps) {
    struct Case {
        float fade;
        bool clicks;
    } cases[] = {{0.06f, false}, {0.f, true}};
    for (const Case& c : cases) {
        start("loopback");
        auto clip = AudioClip::openStream("Music", {ogg("a", sineSeconds(440.0, 1.0, 0.5))});
        ASSERT_TRUE(clip);
        AudioSource& source = newSource();
        source.setClip(clip);
        source.setLoop(true);
        source.setFadeTime(c.fade);
        source.play();
        runTo(0.5);
        source.pause();
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(source.isPaused());
        runTo(1.0);
        source.play();
        EXPECT_TRUE(source.isPlaying());
        runTo(1.5);
        // A pause and a resume within the fade: it comes straight back.
        source.pause();
        source.play();
        runTo(2.0);
        auto mix = rendered();
        ASSERT_TRUE(mix);
        const auto s = audiotest::floats(*mix);
        const audiotest::SilenceEdges e = audiotest::edgesOfSilence(s, 24000);
        if (c.clicks) {
            EXPECT_GT(e.before, 0.2);
            EXPECT_GT(e.after, 0.2);
            continue;
        }
        EXPECT_LT(e.before, 0.03);
        EXPECT_LT(e.after, 0.03);
        // Resumed, it plays at full volume; the quick pause and resume only dipped it.
        EXPECT_NEAR(rms(*mix, 1.2, 1.45), 0.5 / std::sqrt(2.0), 0.02);
        EXPECT_GT(rms(*mix, 1.5, 1.7), 0.2);
        EXPECT_NEAR(rms(*mix, 1.8, 2.0), 0.5 / std::sqrt(2.0), 0.02);
    }
}

}  // namespace
}  // namespace engine
