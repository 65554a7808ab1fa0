#pragma once
// The house ad's own loop: a bright showcase jingle in F major at 120 beats a minute, two bars
// (4 s) of a marimba arpeggio over a soft pad, a round bass, a light shaker and a soft kick,
// in a small room. Seamless as the music is: rendered twice in a row and the second pass kept,
// so its start carries the tails of its own end.

#include <vector>

namespace soundgen {

constexpr int kAdLoopBeatFrames = 24000;  // 120 beats a minute at kRate
constexpr long kAdLoopFrames = 8L * kAdLoopBeatFrames;
constexpr double kAdLoopLoudness = -16.0;  // LUFS: a little under the music, which it replaces

// Interleaved stereo, kAdLoopFrames frames.
std::vector<float> adLoop();

}  // namespace soundgen
