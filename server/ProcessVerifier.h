#pragma once
// Replays each run in a process of its own: the replayer program reads the run's bytes on its
// standard input and writes its verdict as one JSON line (docs/board-protocol.md, "The
// replayer"). The process is the sandbox: it starts with no descriptor but its three pipes,
// may write no file and make no core, and is killed past its processor-time bound (or twice
// that in wall time). A crash or a kill is a refusal, never a fault of the server.

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "server/RunVerifier.h"

namespace board {

class ProcessVerifier : public RunVerifier {
public:
    // Asks the program for the versions it replays (`PROGRAM --versions`, one a line); throws
    // std::runtime_error when it cannot say.
    ProcessVerifier(std::string program, std::vector<std::string> extraArgs = {});

    bool knowsVersion(const std::string& gameVersion) const override;
    Verdict verify(const std::vector<std::uint8_t>& run, const RunClaim& claim,
                   const ReplayBounds& bounds) override;
    const std::set<std::string>& versions() const { return versions_; }

private:
    std::string program_;
    std::vector<std::string> extraArgs_;
    std::set<std::string> versions_;
};

// How long a replay may take in wall time: twice its processor time (counted by the kernel in
// whole seconds), and a second. A run's lease must outlast it.
std::chrono::milliseconds replayWallBound(double maxCpuSeconds);

// The verdict from the replayer's line, compared with what the submission claimed (a record
// whose own fields differ from the claim is refused). Exposed for the tests.
Verdict verdictFromReplayer(const std::string& line, const RunClaim& claim);

}  // namespace board
