#pragma once
// Replays a recorded run on the real play scene, with no window, audio device or decoded
// picture, and says what it computed: the score, the floors and the frames, or why the run
// was refused. Built as the library glowcrater-sim; this header and Services/RunRecord.h are
// all a caller needs.
//
// One replay at a time in a process (the game's state is process-wide): a server that
// replays in parallel runs each replay in a process of its own. Besides the asset folder, a
// replay touches only a scratch folder of its own under the temporary folder ($TMPDIR), where
// the game keeps its save while it plays; the folder goes with the replay.

#include <cstdint>
#include <string>

#include "Services/RunRecord.h"

namespace sim {

struct ReplayLimits {
    // Folder of the game's assets: the replay reads the pictures' sizes from their headers
    // (never their pixels) and the sounds' files.
    std::string assetDir;
    // Frames a run may have (the record's own count is checked before the replay starts).
    std::uint64_t maxFrames = 60ull * 60 * 60;
    // Processor time the replay may take, this thread's, in seconds.
    double maxCpuSeconds = 60.0;
    // Words of the random generator that a run may skip before its first draw.
    std::uint64_t maxDrawsBefore = 1ull << 24;
};

struct ReplayResult {
    enum class Outcome {
        Verified,  // the replay ended where the record does, at its claimed score and floors
        Mismatch,  // the replay ran, and it disagrees with the record (keep it for a look)
        Refused,   // not replayed, or stopped: a version not known, bad inputs, a bound passed
    };
    Outcome outcome = Outcome::Refused;
    std::string reason;  // empty when verified
    // What the replay computed, as far as it went.
    std::int64_t score = 0;
    std::int32_t floors = 0;
    std::uint64_t frames = 0;
};

// The game version this build replays.
const char* replayedVersion();

ReplayResult replayRun(const services::RunRecord& run, const ReplayLimits& limits);
// The same from the record's binary form, decoded with the default bounds first.
ReplayResult replayRun(const std::uint8_t* data, std::size_t size, const ReplayLimits& limits);

}  // namespace sim
