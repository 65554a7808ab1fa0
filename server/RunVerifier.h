#pragma once
// Replays a submitted run and says what it computed. The board trusts no claim: a run counts
// only with the score its replay reached. Implementations may be slow (a replay is the whole
// run again) and are called from the replay workers' threads, one call at a time per worker.

#include <cstdint>
#include <string>
#include <vector>

#include "server/BoardTypes.h"

namespace board {

struct ReplayBounds {
    std::uint64_t maxFrames = 60ull * 60 * 60;  // an hour of frames at 60 per second
    double maxCpuSeconds = 60.0;
};

class RunVerifier {
public:
    virtual ~RunVerifier() = default;
    // Whether runs of that game version can be replayed here; others are refused on arrival.
    virtual bool knowsVersion(const std::string& gameVersion) const = 0;
    // The run's bytes as submitted, and what the submission claims of them. A claim that
    // disagrees with the run's own fields is refused; a replay that disagrees with the claimed
    // score or floors is a mismatch.
    virtual Verdict verify(const std::vector<std::uint8_t>& run, const RunClaim& claim,
                           const ReplayBounds& bounds) = 0;
};

}  // namespace board
