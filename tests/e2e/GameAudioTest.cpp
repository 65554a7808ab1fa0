// What the game plays, mixed by OpenAL Soft in step with the frames and read back from a WAV:
// the music from the first frame, each effect at its moment, and effects silent when off.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/SoundsScript.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"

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

}  // namespace
