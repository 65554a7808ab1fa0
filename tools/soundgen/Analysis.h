#pragma once
// Listening by numbers: integrated loudness after the broadcast loudness standard (K-weighted,
// gated 400 ms blocks), the energy of frequency bands, and the largest step between
// neighbouring samples. Used by the sound generator to level its music and by the tests that
// check what the game really plays.

#include <vector>

namespace soundgen {

// Integrated loudness in LUFS of interleaved stereo at 48000 Hz; -70 or less for silence.
double integratedLoudness(const std::vector<float>& stereo);

// Energy of the mono sum in the band [lowHz, highHz), in dB (relative, for comparing bands).
double bandEnergyDb(const std::vector<float>& stereo, double lowHz, double highHz);

// The largest |s[i] - s[i-1]| on either channel of interleaved stereo, frames [from, to).
double largestStep(const std::vector<float>& stereo, long from, long to);

}  // namespace soundgen
