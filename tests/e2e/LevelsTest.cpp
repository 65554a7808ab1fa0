// The floors of a run through the real game: a finger in the control zone starts the run, the
// floors scroll and each floor that leaves the bottom scores a point.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/Driver.h"

namespace {

using nlohmann::json;

// Distance scrolled after n frames of a run: one unit per second more each frame, up to 33.
double travelled(int frames) {
    double d = 0.0;
    for (int k = 1; k <= frames; ++k) d += std::min(k, 33) / 60.0;
    return d;
}

// Floors that have left the bottom (y < -81) after n frames: floor j after 27 + 18 (j - 1).
int floorsLeft(int frames) {
    const double d = travelled(frames);
    return d <= 27.0 ? 0 : static_cast<int>((d - 27.0) / 18.0) + 1;
}

TEST(LevelsTest, ARunScoresAsEachFloorLeavesTheBottom) {
    // 1080 x 2160 shows the nominal 63 x 126; the control zone lies between y = -59 and -20.
    const int touchFrame = 60;
    const int firstDump = touchFrame + 2;
    std::vector<int> frames = {touchFrame - 1, firstDump};
    // The start lands in the touch's frame or the next, so each point is watched on either side
    // of both.
    for (int point : {66, 98, 131}) {
        for (int f = firstDump + point - 3; f <= firstDump + point; ++f) frames.push_back(f);
    }
    std::vector<json> script = {
        {{"frame", touchFrame}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 394}}};
    for (int f : frames) {
        script.push_back({{"frame", f}, {"dump", "d" + std::to_string(f) + ".json"}});
    }
    Driver d;
    // Past the privacy panel: straight to the play scene.
    std::filesystem::create_directories(d.dataDir() + "/data");
    std::ofstream(d.dataDir() + "/data/com.vostel.glowcrater.txt")
        << R"({"privacyPolicyAccepted": true})";
    const RunResult r = d.run(script, {"--seed", "11", "--screen", "1080x2160"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json before = d.dump("d" + std::to_string(touchFrame - 1) + ".json");
    ASSERT_TRUE(fields(before, "GameControler", "GameControler")["gameCanStart"]);
    EXPECT_EQ(fields(before, "Levels", "LevelsScript")["speed"], 0.0);
    EXPECT_EQ(fields(before, "Levels", "LevelsScript")["combienLevels"], 12);
    EXPECT_NEAR(object(before, "Level0")["position"][1].get<double>(), -54.0, 1e-4);
    EXPECT_NEAR(object(before, "Level11")["position"][1].get<double>(), 144.0, 1e-4);

    const json first = d.dump("d" + std::to_string(firstDump) + ".json");
    ASSERT_TRUE(fields(first, "GameControler", "GameControler")["gameStarted"]);
    const int runFramesAtFirst = static_cast<int>(fields(first, "Levels", "LevelsScript")["speed"]);
    ASSERT_TRUE(runFramesAtFirst == 1 || runFramesAtFirst == 2) << runFramesAtFirst;
    EXPECT_NEAR(object(first, "Level0")["position"][1].get<double>(),
                -54.0 - travelled(runFramesAtFirst), 1e-3);

    for (int f : frames) {
        if (f < firstDump) continue;
        SCOPED_TRACE(f);
        const json dump = d.dump("d" + std::to_string(f) + ".json");
        const int n = runFramesAtFirst + (f - firstDump);
        ASSERT_FALSE(fields(dump, "GameControler", "GameControler")["gameOver"]);
        const json& levels = fields(dump, "Levels", "LevelsScript");
        EXPECT_EQ(levels["speed"], std::min(n, 33));
        EXPECT_EQ(fields(dump, "Variables", "Variables")["score"], floorsLeft(n))
            << "run frame " << n;
        EXPECT_EQ(levels["etage"], 12 + floorsLeft(n));
        for (int i = 0; i < 12; ++i) {
            EXPECT_GE(object(dump, "Level" + std::to_string(i))["position"][1].get<double>(),
                      -81.0);
        }
    }
}

}  // namespace
