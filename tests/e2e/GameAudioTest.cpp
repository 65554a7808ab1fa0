// What the game plays, mixed by OpenAL Soft in step with the frames and read back from a WAV:
// the music from the first frame, each effect at its moment, and effects silent when off; the
// point ticks on the frames of the points, pause and resume without a click, the music's
// seamless minute-long loop, and a run's loudness and balance for small speakers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameWorld.h"
#include "Scenes/Assets.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "tools/soundgen/Analysis.h"

namespace {

struct Rendered {
    std::shared_ptr<engine::AudioClip> wav;
    double eventTime = 0.0;  // seconds into the file at which the event was triggered
};

// Opens the play scene, runs `event` (if any), then 60 more frames.
Rendered render(const std::string& wav, const std::string& save,
                const std::function<void()>& event) {
    Rendered r;
    {
        GameWorld w({.saveText = save, .audio = "loopback", .wavPath = wav});
        EXPECT_TRUE(w.openPlayScene());
        w.frames(10);
        r.eventTime = static_cast<double>(w.engine.time().frameCount) / 60.0;
        if (event) event();
        w.frames(60);
    }
    r.wav = engine::AudioClip::loadWav(wav);
    return r;
}

// Loudness of the difference of two renders between t0 and t1 seconds.
double differenceRms(const engine::AudioClip& a, const engine::AudioClip& b, double t0, double t1) {
    const int ch = a.channels();
    const long f0 = std::lround(t0 * a.sampleRate());
    const long f1 = std::min({a.frames(), b.frames(), std::lround(t1 * a.sampleRate())});
    double sum = 0.0;
    long n = 0;
    for (long f = f0; f < f1; ++f) {
        for (int c = 0; c < ch; ++c) {
            const size_t i = static_cast<size_t>(f * ch + c);
            const double d = (a.samples()[i] - b.samples()[i]) / 32768.0;
            sum += d * d;
            ++n;
        }
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

double rms(const engine::AudioClip& a, double t0, double t1) {
    return differenceRms(
        a,
        engine::AudioClip("silence",
                          std::make_shared<std::vector<std::int16_t>>(a.samples().size(), 0),
                          a.sampleRate(), a.channels()),
        t0, t1);
}

TEST(GameAudioTest, MusicPlaysAndEachEffectSoundsAtItsMoment) {
    TempDir dir;
    const std::string on = R"({"privacyPolicyAccepted": true})";
    const Rendered base = render(dir.path + "/base.wav", on, nullptr);
    ASSERT_TRUE(base.wav);
    EXPECT_GT(rms(*base.wav, 0.2, 1.0), 0.005);  // the music, from the first frames

    struct Case {
        const char* name;
        std::function<void()> play;
        double lasts;  // seconds the effect clearly sounds
    } cases[] = {
        {"Hurt", [] { GameControler::instance->GameOver(); }, 0.3},
        {"Click", [] { SoundsScript::instance->PlayClick(); }, 0.05},
        {"Boom", [] { SoundsScript::instance->PlayBoom(); }, 0.4},
        {"Peinture", [] { SoundsScript::instance->PlayPeinture(); }, 0.2},
    };
    for (const Case& c : cases) {
        const Rendered r = render(dir.path + "/" + c.name + ".wav", on, c.play);
        ASSERT_TRUE(r.wav) << c.name;
        // Identical to the plain run up to the event, clearly louder just after it.
        EXPECT_LT(differenceRms(*r.wav, *base.wav, 0.0, r.eventTime - 0.02), 1e-4) << c.name;
        EXPECT_GT(differenceRms(*r.wav, *base.wav, r.eventTime, r.eventTime + c.lasts), 0.01)
            << c.name;
    }
}

TEST(GameAudioTest, EffectsAreSilentWithSoundsOffAndMusicWithMusicOff) {
    TempDir dir;
    const std::string off =
        R"({"privacyPolicyAccepted": true, "playSounds": false, "playMusic": false})";
    const Rendered base = render(dir.path + "/base.wav", off, nullptr);
    const Rendered hurt =
        render(dir.path + "/hurt.wav", off, [] { GameControler::instance->GameOver(); });
    ASSERT_TRUE(base.wav && hurt.wav);
    EXPECT_LT(rms(*base.wav, 0.2, 1.0), 1e-3);  // music at volume 0
    EXPECT_LT(differenceRms(*hurt.wav, *base.wav, hurt.eventTime, hurt.eventTime + 0.5), 1e-4);
}

// A run started by a finger in the control zone, left to itself: it scores a few floors and
// ends in a fire. Calls `each` after every frame until it returns true, the run is over or
// `limit` frames have passed.
void unsteeredRun(GameWorld& w, int limit, const std::function<bool()>& each) {
    engine::Random::seed(3);  // the same floors every time
    w.touch(engine::RawKind::TouchDown, 0, 540.f, 350.f);
    w.frames(2);
    w.touch(engine::RawKind::TouchUp, 0, 540.f, 350.f);
    for (int i = 0; i < limit && !GameControler::instance->IsGameOver(); ++i) {
        w.frames(1);
        if (each && each()) return;
    }
}

// Interleaved stereo of [t0, t1) seconds.
std::vector<float> stretch(const std::vector<float>& s, double t0, double t1) {
    const auto a = static_cast<std::ptrdiff_t>(2 * std::lround(t0 * 48000));
    const auto b = std::min(static_cast<std::ptrdiff_t>(s.size()),
                            static_cast<std::ptrdiff_t>(2 * std::lround(t1 * 48000)));
    return {s.begin() + a, s.begin() + b};
}

const char* kMusicOff = R"({"privacyPolicyAccepted": true, "playMusic": false})";

TEST(GameAudioTest, EachPointTicksOnItsFrameAndEveryTenthRingsBrighter) {
    TempDir dir;
    std::vector<long> pointFrames;
    double tickNine = 0.0, tickTen = 0.0;
    {
        GameWorld w({.saveText = kMusicOff, .audio = "loopback", .wavPath = dir.path + "/run.wav"});
        ASSERT_TRUE(w.openPlayScene());
        int last = 0;
        // Up to the ninth point: the tenth blows a barrier, whose boom covers the ticks after it.
        unsteeredRun(w, 600, [&] {
            if (Variables::instance->GetScore() == last) return false;
            last = Variables::instance->GetScore();
            pointFrames.push_back(w.engine.time().frameCount);
            return last >= 9;
        });
        w.frames(120);
        // The ticks of a ninth and a tenth point, on their own.
        tickNine = static_cast<double>(w.engine.time().frameCount) / 60.0;
        SoundsScript::instance->PlayPoint(9);
        w.frames(30);
        tickTen = static_cast<double>(w.engine.time().frameCount) / 60.0;
        SoundsScript::instance->PlayPoint(10);
        w.frames(30);
    }
    ASSERT_GE(pointFrames.size(), 3u);
    auto wav = engine::AudioClip::loadWav(dir.path + "/run.wav");
    ASSERT_TRUE(wav);
    for (long frame : pointFrames) {
        // Frame k's audio begins (k - 1) / 60 s into the file.
        const double t = static_cast<double>(frame - 1) / 60.0;
        EXPECT_LT(rms(*wav, t - 0.1, t - 0.002), 0.001)
            << "silence before the point of frame " << frame;
        EXPECT_GT(rms(*wav, t, t + 0.03), 0.02) << "a tick on frame " << frame;
    }
    // Brighter: more of its energy above 2 kHz.
    const auto all = audiotest::floats(*wav);
    auto brightness = [&](double t) {
        const auto s = stretch(all, t, t + 0.3);
        return soundgen::bandEnergyDb(s, 2000.0, 12000.0) -
               soundgen::bandEnergyDb(s, 20.0, 12000.0);
    };
    EXPECT_GT(brightness(tickTen), brightness(tickNine) + 3.0);
}

TEST(GameAudioTest, PausingAndResumingARunFadeTheMusicWithoutAClick) {
    TempDir dir;
    {
        GameWorld w({.saveText = R"({"privacyPolicyAccepted": true, "playSounds": false})",
                     .audio = "loopback",
                     .wavPath = dir.path + "/pause.wav"});
        ASSERT_TRUE(w.openPlayScene());
        unsteeredRun(w, 60, nullptr);
        w.back();
        w.frames(1);
        ASSERT_TRUE(GameControler::instance->IsGamePaused());
        w.frames(60);
        w.back();
        w.frames(60);
        ASSERT_FALSE(GameControler::instance->IsGamePaused());
    }
    auto wav = engine::AudioClip::loadWav(dir.path + "/pause.wav");
    ASSERT_TRUE(wav);
    const auto s = audiotest::floats(*wav);
    const audiotest::SilenceEdges e = audiotest::edgesOfSilence(s, 0);
    EXPECT_LT(e.before, 0.03) << "the music fades out into the pause";
    EXPECT_LT(e.after, 0.03) << "and back in from it";
    EXPECT_GT(rms(*wav, wav->length() - 0.5, wav->length()), 0.05) << "playing again";
}

TEST(GameAudioTest, MusicLoopsSeamlesslyAfterMoreThanAMinute) {
    TempDir dir;
    const std::string path = dir.path + "/loop.wav";
    auto music = Scenes::streamedSound("Music", MusicScript::kCouches);
    ASSERT_TRUE(music);
    const double lap = music->length();
    EXPECT_GE(lap, 60.0);
    EXPECT_TRUE(music->samples().empty()) << "streamed, never held whole";
    {
        engine::Engine e([&] {
            engine::EngineConfig c = quietConfig();
            c.audio = "loopback";
            c.wavPath = path;
            return c;
        }());
        e.registerScene("Music", [](engine::Scene&) {});
        e.scenes().loadNow("Music");
        auto& source =
            e.scenes().current()->createObject("Music").addComponent<engine::AudioSource>();
        source.setClip(music);
        source.setLoop(true);
        for (int i = 0; i < MusicScript::kCouches; ++i) source.setLayerVolume(i, 1.f);
        source.play();
        while (e.time().frameCount < std::lround((lap + 1.0) * 60.0)) e.frame(1.f / 60.f);
    }
    auto wav = engine::AudioClip::loadWav(path);
    ASSERT_TRUE(wav);
    // The second lap begins as the first did, with no gap...
    EXPECT_LT(differenceRms(*wav,
                            *engine::AudioClip::fromSamples(
                                "Lap",
                                [&] {
                                    const auto& s = wav->samples();
                                    const auto shift =
                                        static_cast<std::ptrdiff_t>(2 * std::lround(lap * 48000));
                                    return std::vector<std::int16_t>(s.begin() + shift, s.end());
                                }(),
                                48000, 2),
                            0.2, 0.9),
              1e-3);
    // ...and the wave runs on across the seam as it does within the lap.
    const auto s = audiotest::floats(*wav);
    const long seam = std::lround(lap * 48000);
    EXPECT_LE(soundgen::largestStep(s, seam - 240, seam + 240),
              soundgen::largestStep(s, seam - 48000, seam - 240));
}

TEST(GameAudioTest, ARunIsAsLoudAsStoreGamesUnclippedAndCarriesTheMiddle) {
    TempDir dir;
    engine::Random::seed(3);  // the first floors too, so that the run is the same every time
    {
        GameWorld w({.audio = "loopback", .wavPath = dir.path + "/run.wav"});
        ASSERT_TRUE(w.openPlayScene());
        w.frames(120);  // the start screen
        unsteeredRun(w, 60 * 30, nullptr);
        w.frames(120);  // the game over
    }
    auto wav = engine::AudioClip::loadWav(dir.path + "/run.wav");
    ASSERT_TRUE(wav);
    const auto s = audiotest::floats(*wav);
    const double loudness = soundgen::integratedLoudness(s);
    EXPECT_GE(loudness, -16.0);
    EXPECT_LE(loudness, -12.0);
    int loudest = 0;
    for (std::int16_t v : wav->samples()) loudest = std::max(loudest, std::abs(int(v)));
    EXPECT_LT(loudest, 32767) << "clipped";
    // Phone speakers hardly play below 300 Hz: the middle carries as much.
    const double low = soundgen::bandEnergyDb(s, 20.0, 300.0);
    const double mid = soundgen::bandEnergyDb(s, 300.0, 3000.0);
    EXPECT_LE(std::abs(mid - low), 6.0);
}

}  // namespace

namespace {

// The run's fullest music (all three layers) mixed alone, and the moment of its loudest sample
// once the layers are in.
struct FullMusic {
    std::shared_ptr<engine::AudioClip> wav;
    long loudest = 0;  // frame
};

// Opens the play scene at the height of a run and mixes `seconds`; `at` (if any) runs on the
// frame that holds `atFrame` of the mix.
FullMusic fullMusic(const std::string& path, double seconds, long atFrame,
                    const std::function<void()>& at) {
    FullMusic m;
    {
        GameWorld w({.audio = "loopback", .wavPath = path});
        EXPECT_TRUE(w.openPlayScene());
        MusicScript::instance->SetElan(2.f);
        bool done = false;
        while (static_cast<double>(w.engine.time().frameCount) / 60.0 < seconds) {
            const long next = std::lround((w.engine.time().frameCount + 1) * 48000.0 / 60.0);
            if (at && !done && next > atFrame) {
                at();
                done = true;
            }
            w.frames(1);
        }
    }
    m.wav = engine::AudioClip::loadWav(path);
    if (!m.wav) return m;
    const auto& s = m.wav->samples();
    int most = -1;
    for (size_t i = 2u * 48000u * 8u; i < s.size(); ++i) {  // layers in after 8 s
        if (std::abs(int(s[i])) > most) {
            most = std::abs(int(s[i]));
            m.loudest = static_cast<long>(i / 2);
        }
    }
    return m;
}

TEST(GameAudioTest, ABarriersBlastOverTheLoudestMusicStaysUnclipped) {
    TempDir dir;
    const FullMusic alone = fullMusic(dir.path + "/alone.wav", 40.0, 0, nullptr);
    ASSERT_TRUE(alone.wav);
    // The twentieth point and the blast together, timed so that their own peak (65 ms in)
    // lands on the music's loudest sample.
    const long start = alone.loudest - 48000 * 65 / 1000;
    const FullMusic blast = fullMusic(dir.path + "/blast.wav", 40.0, start, [] {
        SoundsScript::instance->PlayPoint(20);
        SoundsScript::instance->PlayBoom();
    });
    ASSERT_TRUE(blast.wav);
    const auto& s = blast.wav->samples();
    int loudest = 0;
    for (long f = start; f < start + 48000 && 2 * f + 1 < static_cast<long>(s.size()); ++f) {
        for (int c = 0; c < 2; ++c) loudest = std::max(loudest, std::abs(int(s[2 * f + c])));
    }
    EXPECT_LT(loudest, 32767 * 98 / 100) << "the blast reaches full scale";
    // The music is back at full once the blast has died away.
    EXPECT_LT(differenceRms(*blast.wav, *alone.wav, (start + 48000 * 0.9) / 48000.0,
                            (start + 48000 * 1.5) / 48000.0),
              1e-4);
}

}  // namespace
