#pragma once
// The music: a mellow synth loop for night over the crater city. D minor at 80 beats a minute,
// twelve bars (36 s): pads, a soft bass and kick, a bell arpeggio with echoes, a few high
// "stars" and some wind, in a small room.
//
// The loop has no seam: the arrangement is rendered `passes` times in a row (pads, echoes and
// the room ringing on from one pass into the next, every slow modulation a whole number of
// cycles per pass) and the last pass is kept, so its start carries the tails of its own end.

#include <vector>

namespace soundgen {

constexpr int kMusicBars = 12;
constexpr int kBeatFrames = 36000;  // 80 beats a minute at kRate
constexpr long kMusicFrames = static_cast<long>(kMusicBars) * 4 * kBeatFrames;

// Interleaved stereo, kMusicFrames frames.
std::vector<float> music(int passes = 2);

}  // namespace soundgen
