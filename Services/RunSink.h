#pragma once
// Where the play scene hands each finished run it recorded: the board service sends it on, a
// headless run writes it to a file. Called between the run's end and the next frame, at most
// once a run; never for an attract run, nor by a copy of the game that may not save.

#include <cstdint>
#include <vector>

namespace services {

// A finished run: its record in the binary form (Services/RunRecord.h) and what it claims.
struct FinishedRun {
    std::vector<std::uint8_t> record;
    std::int64_t score = 0;
    std::int32_t floors = 0;
};

class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void runFinished(const FinishedRun& run) = 0;
};

}  // namespace services
