// glowcrater-replay FILE...: replays recorded runs (glowcrater --runs-out) and prints, one line
// a run, what the replay computed and whether it agrees with the record. Exit status 0 when
// every run verified, 1 when one did not, 2 for a bad command line.

#include <cstdio>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "sim/Replay.h"

namespace {
const char* outcomeName(sim::ReplayResult::Outcome o) {
    switch (o) {
        case sim::ReplayResult::Outcome::Verified:
            return "verified";
        case sim::ReplayResult::Outcome::Mismatch:
            return "mismatch";
        case sim::ReplayResult::Outcome::Refused:
            break;
    }
    return "refused";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: glowcrater-replay FILE...\n", stderr);
        return 2;
    }
    std::string tried;
    const auto assets = app::findAssetDir(tried);
    if (!assets) {
        std::fprintf(stderr, "glowcrater-replay: no assets (looked in %s)\n", tried.c_str());
        return 2;
    }
    engine::Log::setEcho(false);
    sim::ReplayLimits limits;
    limits.assetDir = *assets;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string why;
        const auto bytes = engine::files::read(argv[i], &why, services::RunBounds{}.maxBytes);
        sim::ReplayResult r;
        if (!bytes) {
            r.reason = why;
        } else {
            r = sim::replayRun(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(),
                               limits);
        }
        std::printf("%s: %s score %lld floor %d frames %llu%s%s\n", argv[i], outcomeName(r.outcome),
                    static_cast<long long>(r.score), r.floors,
                    static_cast<unsigned long long>(r.frames), r.reason.empty() ? "" : ": ",
                    r.reason.c_str());
        if (r.outcome != sim::ReplayResult::Outcome::Verified) status = 1;
    }
    return status;
}
