/*
 * Measures interleaved stereo in three independent ways, with no state kept between calls.
 * integratedLoudness filters each channel, gathers power into overlapping blocks and averages the
 * ones that pass a gate, in two rounds. bandEnergyDb windows the mono mix, transforms it with fft
 * and sums the power of the bins inside a band. Input too short to fill a block gives a floor
 * value, not an error.
 */
#include "tools/soundgen/Analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

// Coefficients are scaled so that a0 is 1. z1 and z2 carry the filter's memory, so each channel
// needs its own instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double process(double x) {
        const double y = b0 * x + z1;
        // z1 needs the previous z2, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting of the standard at 48 kHz: a high shelf for the head, then a high-pass.
Biquad shelf() {
    return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
            0.73248077421585};
}
Biquad highPass() {
    return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
}

// In-place forward transform without scaling. The size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // j counts in bit-reversed order: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. Swapping only when i
    // < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -kTwoPi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

}  // namespace

double integratedLoudness(const std::vector<float>& stereo) {
    const long frames = static_cast<long>(stereo.size() / 2);
    // Mean square of the weighted signal per 100 ms, then 400 ms blocks overlapping by 75 %.
    constexpr long kQuarter = kRate / 10;
    std::vector<double> quarters;
    Biquad s[2] = {shelf(), shelf()}, h[2] = {highPass(), highPass()};
    double sum = 0.0;
    for (long f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            const double y = h[c].process(s[c].process(stereo[static_cast<size_t>(2 * f + c)]));
            sum += y * y;
        }
        if ((f + 1) % kQuarter == 0) {
            // Dividing by frames, not samples, adds the two channels' powers. A remainder shorter
            // than 100 ms is dropped.
            quarters.push_back(sum / kQuarter);
            sum = 0.0;
        }
    }
    std::vector<double> blocks;
    // Four seconds give 40 quarters and 37 blocks. Under 400 ms there are no blocks, and the
    // result is -70.
    for (size_t i = 3; i < quarters.size(); ++i) {
        blocks.push_back((quarters[i - 3] + quarters[i - 2] + quarters[i - 1] + quarters[i]) / 4);
    }
    auto lufs = [](double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double total = 0.0;
        long n = 0;
        for (double b : blocks) {
            if (lufs(b) > gate) {
                total += b;
                ++n;
            }
        }
        return n ? total / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return -70.0;
    // With block powers 0.01 and 0.00001 the first mean is about -23.7 LUFS, so the gate is -33.7.
    // The quiet block (-50.7) drops out and the result is -20.7.
    return lufs(gatedMean(lufs(ungated) - 10.0));
}

double bandEnergyDb(const std::vector<float>& stereo, double lowHz, double highHz) {
    constexpr size_t kSize = 8192;
    const long frames = static_cast<long>(stereo.size() / 2);
    std::vector<std::complex<double>> block(kSize);
    double energy = 0.0;
    // Blocks overlap by half. Their energy is summed, not averaged, so a longer clip reads higher.
    for (long at = 0; at + static_cast<long>(kSize) <= frames; at += kSize / 2) {
        for (size_t i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / kSize);
            const size_t f = static_cast<size_t>(at) + i;
            block[i] = 0.5 * (stereo[2 * f] + stereo[2 * f + 1]) * hann;
        }
        fft(block);
        for (size_t k = 1; k < kSize / 2; ++k) {
            const double hz = static_cast<double>(k) * kRate / kSize;
            // Bins are about 5.86 Hz apart, so 100 to 200 Hz takes bins 18 to 34. The open upper
            // end keeps adjoining bands from counting a bin twice.
            if (hz >= lowHz && hz < highHz) energy += std::norm(block[k]);
        }
    }
    return 10.0 * std::log10(std::max(energy, 1e-30));
}

double largestStep(const std::vector<float>& stereo, long from, long to) {
    const long frames = static_cast<long>(stereo.size() / 2);
    double largest = 0.0;
    // Frame 0 has no predecessor, so the scan starts at 1 or later. An empty range returns 0.
    for (long f = std::max(1L, from); f < std::min(frames, to); ++f) {
        for (int c = 0; c < 2; ++c) {
            const auto i = static_cast<size_t>(2 * f + c);
            largest = std::max(largest, static_cast<double>(std::abs(stereo[i] - stereo[i - 2])));
        }
    }
    return largest;
}

}  // namespace soundgen
