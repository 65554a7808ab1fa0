// Writes the game's sounds, synthesised from scratch, into the folder given:
//   soundgen OUT_DIR  ->  OUT_DIR/Click.wav, Hurt.wav, Boom.wav, Peinture.wav, Music.wav
// (16-bit, 48000 Hz; the music in stereo). Fails, writing nothing more, when a sound comes out
// clipped or the music's loop point jumps.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavWriter.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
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
bool checkSeam(const std::vector<float>& stereo) {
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
        std::fprintf(stderr,
                     "soundgen: the music's loop point jumps by %.4f (steps near it %.4f)\n", seam,
                     largest);
        return false;
    }
    return true;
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
    const Effect effects[] = {{"Click", soundgen::click},
                              {"Hurt", soundgen::hurt},
                              {"Boom", soundgen::boom},
                              {"Peinture", soundgen::peinture}};
    for (const Effect& e : effects) {
        const auto samples = e.make();
        if (!checkLevel(e.name, samples) ||
            !write(dir / (std::string(e.name) + ".wav"), samples, 1)) {
            return 1;
        }
    }
    const auto loop = soundgen::music();
    if (!checkLevel("Music", loop) || !checkSeam(loop) || !write(dir / "Music.wav", loop, 2)) {
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: 5 sounds in %s (%.2f s)\n", dir.c_str(), seconds);
    return 0;
}
