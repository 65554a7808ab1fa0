// Through the real program: however the game ends in the middle of a run (the script's quit,
// its last frame, SIGTERM, SIGINT or SIGHUP), the run's new best, the rate counter and the
// leaderboard row are on disk afterwards; an attract run that is ended so writes nothing.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

const char* kSave =
    R"({"bestScore": 5, "quelAlien": 0, "privacyPolicyAccepted": true, "rateCount": 1})";

json readJson(const std::string& path) {
    return json::parse(engine::files::read(path).value_or("null"), nullptr, false);
}

// With --autopilot --seed 3 the run stands at 44 points at frame 1500, far from its end.
const std::vector<std::string> kPlaying = {"--autopilot", "--seed", "3"};

// The save and the games service's board hold the best that the dump shows in memory.
void expectKept(const Driver& d, const json& playing) {
    const json& state = fields(playing, "Variables", "Variables");
    ASSERT_FALSE(fields(playing, "GameControler", "GameControler")["gameOver"].get<bool>());
    const int best = state["bestScore"];
    ASSERT_GE(best, 44);
    const json saved = readJson(savePath(d.dataDir()));
    EXPECT_GE(saved["bestScore"].get<int>(), best);
    EXPECT_EQ(saved["rateCount"], 2);  // raised by the run's 10th point
    const json board = readJson(d.dataDir() + "/data/games-service.json");
    ASSERT_TRUE(board["leaderboards"].is_object()) << board.dump();
    const json& rows = board["leaderboards"].begin().value();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["score"], saved["bestScore"]);
}

TEST(QuitTest, AQuitOrTheLastFrameMidRunKeepsTheRunsBest) {
    struct Case {
        const char* name;
        std::vector<json> end;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the script's quit", {{{"frame", 1500}, {"quit", true}}}, {}},
        {"the last frame", {}, {"--frames", "1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        writeSave(d.dataDir(), kSave);
        std::vector<json> script = {{{"frame", 1500}, {"dump", "playing.json"}}};
        script.insert(script.end(), c.end.begin(), c.end.end());
        std::vector<std::string> args = kPlaying;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = d.run(script, args);
        ASSERT_EQ(r.status, 0) << r.output;
        expectKept(d, d.dump("playing.json"));
    }
}

TEST(QuitTest, QuitSignalsMidRunKeepTheRunsBest) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        Driver d;
        writeSave(d.dataDir(), kSave);
        const int pid = d.start({{{"frame", 1500}, {"dump", "playing.json"}}},
                                {"--autopilot", "--seed", "3", "--frames", "100000000"});
        ASSERT_GT(pid, 0);
        const std::string dump = d.file("playing.json");
        for (int i = 0; i < 600 && !std::filesystem::exists(dump); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The dump is written whole before the next frame: a moment more and it is complete.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(kill(pid, number), 0);
        const RunResult r = d.finish(pid);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("quitting on SIG"), std::string::npos) << r.output;
        expectKept(d, d.dump("playing.json"));
    }
}

TEST(QuitTest, AQuitDuringTheAttractRunWritesNothingOfThePlayers) {
    Driver d;
    writeSave(d.dataDir(), kSave);
    const RunResult r =
        d.run({{{"frame", 2000}, {"dump", "attract.json"}}, {{"frame", 2001}, {"quit", true}}},
              {"--seed", "5", "--attract"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json attract = d.dump("attract.json");
    ASSERT_EQ(fields(attract, "GameControler", "GameControler")["attractRun"], true);
    ASSERT_GT(fields(attract, "GameControler", "GameControler")["attractScore"].get<int>(), 0);
    EXPECT_EQ(engine::files::read(savePath(d.dataDir())).value_or(""), kSave);
    EXPECT_FALSE(std::filesystem::exists(d.dataDir() + "/data/com.vostel.glowcrater.settings.txt"));
    EXPECT_FALSE(std::filesystem::exists(d.dataDir() + "/data/games-service.json"));
}

}  // namespace
