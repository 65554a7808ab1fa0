#pragma once
// Helpers for the audio tests: test tones, an engine whose mix is read back, and loudness of a
// window of a rendered file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace audiotest {

constexpr float kFrame = 1.f / 60.f;

inline std::shared_ptr<engine::AudioClip> tone(const std::string& name, double hz, double seconds,
                                               double amplitude, int rate = 48000) {
    const long n = std::lround(seconds * rate);
    std::vector<std::int16_t> s(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        s[i] = static_cast<std::int16_t>(
            std::lround(32767.0 * amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    }
    return engine::AudioClip::fromSamples(name, std::move(s), rate, 1);
}

// An engine with the empty scenes "A" (loaded) and "B", driven frame by frame as the game is; in
// loopback it writes what it mixed to wav.
class MixFixture : public ::testing::Test {
protected:
    void start(const std::string& mode) {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::EngineConfig config;
        config.audio = mode;
        config.wavPath = mode == "loopback" ? wav : "";
        engine = std::make_unique<engine::Engine>(config);
        engine->registerScene("A", [](engine::Scene&) {});
        engine->registerScene("B", [](engine::Scene&) {});
        engine->scenes().loadNow("A");
    }
    engine::AudioSource& newSource(const std::string& name = "Player") {
        return engine->scenes().current()->createObject(name).addComponent<engine::AudioSource>();
    }
    // Runs frames until the clock reaches t seconds.
    void runTo(double t) {
        while (engine->time().frameCount < std::lround(t * 60.0)) engine->frame(kFrame);
    }
    // Closes the engine and reads back what it mixed.
    std::shared_ptr<engine::AudioClip> rendered() {
        engine.reset();
        return engine::AudioClip::loadWav(wav);
    }

    TempDir dir;
    std::string wav = dir.file("mix.wav");
    std::unique_ptr<engine::Engine> engine;
};

// Root mean square, 0..1 of full scale, of all channels between t0 and t1 seconds.
inline double rms(const engine::AudioClip& clip, double t0, double t1) {
    const int ch = clip.channels();
    const long a = std::lround(t0 * clip.sampleRate());
    const long b = std::min(clip.frames(), std::lround(t1 * clip.sampleRate()));
    double sum = 0.0;
    long count = 0;
    for (long f = a; f < b; ++f) {
        for (int c = 0; c < ch; ++c) {
            const double v = clip.samples()[static_cast<size_t>(f * ch + c)] / 32768.0;
            sum += v * v;
            ++count;
        }
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

// A rendered clip as floats in -1..1, interleaved as it is.
inline std::vector<float> floats(const engine::AudioClip& clip) {
    std::vector<float> out(clip.samples().size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.samples()[i] / 32768.f;
    return out;
}

// The peak of the millisecond of sound on either side of the first silence (50 ms or longer)
// of interleaved stereo after frame `from`: a paused wave cut at full swing clicks there, a
// faded one is near zero. 1 on a side that has no such silence.
struct SilenceEdges {
    double before = 1.0, after = 1.0;
};
inline SilenceEdges edgesOfSilence(const std::vector<float>& s, long from) {
    const long frames = static_cast<long>(s.size() / 2);
    auto quiet = [&](long f) { return std::abs(s[2 * f]) < 1e-4 && std::abs(s[2 * f + 1]) < 1e-4; };
    auto peakOf = [&](long a, long b) {
        double p = 0.0;
        for (long f = std::max(0L, a); f < std::min(frames, b); ++f) {
            p = std::max({p, std::abs(double(s[2 * f])), std::abs(double(s[2 * f + 1]))});
        }
        return p;
    };
    SilenceEdges e;
    for (long start = from; start < frames;) {
        long end = start;
        while (end < frames && quiet(end)) ++end;
        if (end - start >= 2400) {
            e.before = peakOf(start - 48, start);
            if (end < frames) e.after = peakOf(end, end + 48);
            return e;
        }
        start = end + 1;
    }
    return e;
}

}  // namespace audiotest
