#pragma once
// Helpers for the audio tests: test tones, a scratch folder, and loudness of a window of a
// rendered file.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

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

// A fresh folder for one test, removed with it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("glowcrater-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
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
