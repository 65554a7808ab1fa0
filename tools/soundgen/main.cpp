// Writes the game's sounds, synthesised from scratch, into the folder given:
//   soundgen OUT_DIR  ->  OUT_DIR/Click.wav, Hurt.wav, Boom.wav, Peinture.wav, Point.wav,
//                         PointDix.wav (16-bit mono, 48000 Hz) and the music's layers
//                         Music0.ogg, Music1.ogg, Music2.ogg and the house ad's loop
//                         AdLoop0.ogg (Ogg Vorbis, stereo)
// Fails, writing nothing more, when a sound comes out clipped, the music's loop point jumps,
// the music or the ad's loop strays from its loudness, or the music from its balance for small
// speakers.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavWriter.h"
#include "tools/soundgen/AdLoop.h"
#include "tools/soundgen/Analysis.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Synth.h"

namespace {

constexpr double kMaxPeak = 0.9;

bool write(const std::filesystem::path& path, const std::vector<float>& samples, int channels) {
    std::vector<std::int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    engine::WavWriter out(path.string(), soundgen::kRate, channels);
    if (!out.isOpen()) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    out.append(pcm.data(), static_cast<long>(pcm.size()) / channels);
    return true;
}

bool checkLevel(const char* name, const std::vector<float>& samples) {
    const double p = soundgen::peak(samples);
    if (p > kMaxPeak || p < 0.05) {
        std::fprintf(stderr, "soundgen: %s peaks at %.3f of full scale\n", name, p);
        return false;
    }
    return true;
}

// Playing the loop again must not step: the jump from the last frame to the first may not be
// larger than the largest step between neighbouring frames near the end.
bool checkSeam(const char* name, const std::vector<float>& stereo) {
    const long frames = static_cast<long>(stereo.size() / 2);
    double largest = 0.0, seam = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (long f = frames - soundgen::kRate / 50; f < frames; ++f) {
            largest =
                std::max(largest, std::abs(double(stereo[2 * f + c] - stereo[2 * f - 2 + c])));
        }
        seam = std::max(seam, std::abs(double(stereo[c] - stereo[2 * (frames - 1) + c])));
    }
    if (seam > largest) {
        std::fprintf(stderr, "soundgen: %s's loop point jumps by %.4f (steps near it %.4f)\n", name,
                     seam, largest);
        return false;
    }
    return true;
}

// Phone speakers hardly play below 300 Hz: the middle of the range must carry as much.
constexpr double kMaxBandGap = 6.0;  // dB between 300 Hz..3 kHz and below 300 Hz
constexpr double kMaxMusicPeak = 0.9;

bool checkMusic(const soundgen::MusicLayers& layers) {
    std::vector<float> sum(layers[0].size(), 0.f);
    bool ok = true;
    for (int l = 0; l < soundgen::kMusicLayers; ++l) {
        const std::string name = "Music" + std::to_string(l);
        ok = checkSeam(name.c_str(), layers[l]) && ok;
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += layers[l][i];
        const double loudness = soundgen::integratedLoudness(sum);
        const double low = soundgen::bandEnergyDb(sum, 20.0, 300.0);
        const double mid = soundgen::bandEnergyDb(sum, 300.0, 3000.0);
        const double p = soundgen::peak(sum);
        std::printf(
            "soundgen: layers 0..%d: %.1f LUFS, peak %.1f dBFS, 300 Hz..3 kHz %+.1f dB "
            "against below 300 Hz (layer %d alone: peak %.1f dBFS)\n",
            l, loudness, 20.0 * std::log10(p), mid - low, l,
            20.0 * std::log10(soundgen::peak(layers[l])));
        if (std::abs(mid - low) > kMaxBandGap || p > kMaxMusicPeak || loudness < -16.5 ||
            loudness > -12.0) {
            std::fprintf(stderr, "soundgen: the music is off its level or balance\n");
            ok = false;
        }
    }
    return ok;
}

bool checkAdLoop(const std::vector<float>& loop) {
    const double loudness = soundgen::integratedLoudness(loop);
    const double p = soundgen::peak(loop);
    const double balance =
        soundgen::bandEnergyDb(loop, 300.0, 3000.0) - soundgen::bandEnergyDb(loop, 20.0, 300.0);
    std::printf(
        "soundgen: the ad's loop: %.1f LUFS, peak %.1f dBFS, 300 Hz..3 kHz %+.1f dB "
        "against below 300 Hz\n",
        loudness, 20.0 * std::log10(p), balance);
    if (p > kMaxMusicPeak || std::abs(loudness - soundgen::kAdLoopLoudness) > 1.0 ||
        std::abs(balance) > kMaxBandGap) {
        std::fprintf(stderr, "soundgen: the ad's loop is off its level\n");
        return false;
    }
    return checkSeam("AdLoop", loop);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUT_DIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    struct Effect {
        const char* name;
        std::vector<float> (*make)();
    };
    const Effect effects[] = {{"Click", soundgen::click}, {"Hurt", soundgen::hurt},
                              {"Boom", soundgen::boom},   {"Peinture", soundgen::peinture},
                              {"Point", soundgen::point}, {"PointDix", soundgen::pointDix}};
    for (const Effect& e : effects) {
        const auto samples = e.make();
        if (!checkLevel(e.name, samples) ||
            !write(dir / (std::string(e.name) + ".wav"), samples, 1)) {
            return 1;
        }
    }
    const auto layers = soundgen::music();
    if (!checkMusic(layers)) return 1;
    // Quality 0 (about 64 kbit/s a layer) keeps the synth clean and the three files small.
    for (int l = 0; l < soundgen::kMusicLayers; ++l) {
        const auto path = dir / ("Music" + std::to_string(l) + ".ogg");
        if (!soundgen::writeLoopOgg(path.string(), layers[l], 2, 0.f)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const auto adLoop = soundgen::adLoop();
    if (!checkAdLoop(adLoop)) return 1;
    if (!soundgen::writeLoopOgg((dir / "AdLoop0.ogg").string(), adLoop, 2, 0.f)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / "AdLoop0.ogg").c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: 10 sounds in %s (%.2f s)\n", dir.c_str(), seconds);
    return 0;
}
