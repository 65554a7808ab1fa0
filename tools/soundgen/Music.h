#pragma once
// The music: a synth piece for night over the crater city, D minor at 90 beats a minute,
// twenty-four bars (64 s), in three layers of the same length that the game plays in lockstep
// and fades in as a run builds:
//   0 the ground: pads, a round bass with a soft kick, high "stars" and some wind;
//   1 the drive: a bell arpeggio with echoes, hats and a soft clap;
//   2 the climb: a singing lead, a pulsing octave bass and a kick on every beat.
//
// The loop has no seam: the arrangement is rendered `passes` times in a row (pads, echoes and
// the room ringing on from one pass into the next, every slow modulation a whole number of
// cycles per pass) and the last pass is kept, so its start carries the tails of its own end.
// The layers share one gain, set so that all three together sit at kMusicLoudness.

#include <array>
#include <vector>

namespace soundgen {

constexpr int kMusicBars = 24;
constexpr int kBeatFrames = 32000;  // 90 beats a minute at kRate
constexpr long kMusicFrames = static_cast<long>(kMusicBars) * 4 * kBeatFrames;
constexpr int kMusicLayers = 3;
constexpr double kMusicLoudness = -13.5;  // LUFS, all layers playing

using MusicLayers = std::array<std::vector<float>, kMusicLayers>;

// Each layer interleaved stereo, kMusicFrames frames.
MusicLayers music(int passes = 2);

}  // namespace soundgen
