// The committed recorded runs (tools/replay/record_runs.sh made them with the gcc build) replay
// to the score and floors they claim on this build: each of CI's compilers runs this, so the
// simulation gives the same numbers whichever compiled it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/Files.h"
#include "sim/Replay.h"

namespace {

TEST(RecordedRunsTest, EveryCommittedRunVerifies) {
    sim::ReplayLimits limits;
    limits.assetDir = GLOWCRATER_ASSET_DIR;
    std::set<std::uint32_t> seeds;
    int runs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLOWCRATER_TEST_DATA "/runs")) {
        if (entry.path().extension() != ".gcrun") continue;
        const std::string bytes = engine::files::read(entry.path().string()).value_or("");
        services::RunRecord run;
        std::string why;
        ASSERT_TRUE(services::decodeRun(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                        bytes.size(), run, why))
            << entry.path() << ": " << why;
        const sim::ReplayResult r = sim::replayRun(run, limits);
        EXPECT_EQ(r.outcome, sim::ReplayResult::Outcome::Verified)
            << entry.path() << ": " << r.reason;
        EXPECT_EQ(r.score, run.score) << entry.path();
        seeds.insert(run.seed);
        ++runs;
    }
    EXPECT_EQ(seeds.size(), 20u);
    EXPECT_GE(runs, 40);
}

}  // namespace
