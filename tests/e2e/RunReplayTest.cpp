// A run the real program played, recorded by it and replayed by the replay library: the same
// score and floors as the game reported, and a record changed in any way that matters refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"
#include "sim/Replay.h"

namespace {

using nlohmann::json;
using Outcome = sim::ReplayResult::Outcome;

sim::ReplayLimits limits() {
    sim::ReplayLimits l;
    l.assetDir = GLOWCRATER_ASSET_DIR;
    return l;
}

// One autopilot run pushed aside until it ends, played once for every test here.
struct PlayedRun {
    PlayedRun() {
        writeSave(d.dataDir(), kPolicyAccepted);
        auto script = pushedAside(600, 1400);
        script.push_back({{"frame", 1600}, {"dump", "end.json"}});
        result = d.run(script, {"--autopilot", "--seed", "4", "--frames", "1600", "--runs-out",
                                d.file("runs")});
        dump = d.dump("end.json");
        bytes = engine::files::read(d.file("runs/run-1.gcrun")).value_or("");
        std::string why;
        decoded = services::decodeRun(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size(), run, why);
    }
    Driver d;
    RunResult result;
    json dump;
    std::string bytes;
    bool decoded = false;
    services::RunRecord run;
};

// The game's own account of the run's end: "run over at floor N, score S".
std::pair<int, int> reportedEnd(const json& dump) {
    const std::regex over("run over at floor ([0-9]+), score ([0-9]+)");
    for (const auto& l : dump["log"]) {
        std::smatch m;
        const std::string text = l["text"];
        if (std::regex_search(text, m, over)) return {std::stoi(m[1]), std::stoi(m[2])};
    }
    return {-1, -1};
}

// Each change that matters to a record of that run, and each bound a replay holds.
void changedRecordsAreNotVerified(const PlayedRun& p) {
    struct Case {
        const char* name;
        void (*edit)(services::RunRecord&);
        Outcome outcome;
    };
    const Case cases[] = {
        {"a claimed score raised by one", [](auto& r) { ++r.score; }, Outcome::Mismatch},
        {"a claimed floor raised by one", [](auto& r) { ++r.floors; }, Outcome::Mismatch},
        {"another seed", [](auto& r) { ++r.seed; }, Outcome::Mismatch},
        {"inputs edited: a key press left out",
         [](auto& r) {
             for (auto& f : r.frames) {
                 if (!f.events.empty() && f.events[0].kind == services::RunEvent::Kind::KeyPress) {
                     f.events.erase(f.events.begin());
                     return;
                 }
             }
         },
         Outcome::Mismatch},
        {"inputs edited: a drag moved",
         [](auto& r) {
             for (auto& f : r.frames) {
                 for (auto& e : f.events) {
                     if (e.kind == services::RunEvent::Kind::TouchMove) e.x += 40.f;
                 }
             }
         },
         Outcome::Mismatch},
        {"frames cut before the end", [](auto& r) { r.frames.resize(r.frames.size() - 2); },
         Outcome::Mismatch},
        {"frames going on past the end", [](auto& r) { r.frames.push_back({}); },
         Outcome::Mismatch},
        {"an unknown game version", [](auto& r) { r.gameVersion = "0.9"; }, Outcome::Refused},
        {"an alien there is not", [](auto& r) { r.alien = 96; }, Outcome::Refused},
        {"an event out of range",
         [](auto& r) {
             r.frames[5].events.push_back({services::RunEvent::Kind::Stick, 0, 0, 0, 0, 3.f});
         },
         Outcome::Refused},
    };
    for (const Case& c : cases) {
        services::RunRecord run = p.run;
        c.edit(run);
        ASSERT_FALSE(run == p.run) << c.name;
        const sim::ReplayResult r = sim::replayRun(run, limits());
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty()) << c.name;
    }

    // A replay stops at its bounds.
    sim::ReplayLimits l = limits();
    l.maxFrames = p.run.frames.size() - 1;
    sim::ReplayResult r = sim::replayRun(p.run, l);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.frames, 0u) << "refused before it starts";
    l = limits();
    l.maxCpuSeconds = 0.0;
    r = sim::replayRun(p.run, l);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_NE(r.reason.find("processor-time"), std::string::npos) << r.reason;
    l = limits();
    l.maxDrawsBefore = 0;
    services::RunRecord skipped = p.run;
    skipped.drawsBefore = 1;
    EXPECT_EQ(sim::replayRun(skipped, l).outcome, Outcome::Refused);
    // And the record itself, once more, verifies: nothing above left state behind.
    EXPECT_EQ(sim::replayRun(p.run, limits()).outcome, Outcome::Verified);
}

TEST(RunReplayTest, APlayedRunReplaysToItsScoreAndFloorsAndAChangedOneDoesNot) {
    const PlayedRun p;
    ASSERT_EQ(p.result.status, 0) << p.result.output;
    ASSERT_TRUE(p.decoded) << p.result.output;
    EXPECT_FALSE(std::filesystem::exists(p.d.file("runs/run-2.gcrun")));
    const auto [floor, score] = reportedEnd(p.dump);
    ASSERT_GT(score, 10) << "the run should have gone some way";
    EXPECT_EQ(p.run.score, score);
    EXPECT_EQ(p.run.floors, floor);
    EXPECT_EQ(p.run.seed, 4u);
    EXPECT_EQ(p.run.screenWidth, 1080);
    EXPECT_EQ(p.run.screenHeight, 2160);

    const sim::ReplayResult r = sim::replayRun(
        reinterpret_cast<const std::uint8_t*>(p.bytes.data()), p.bytes.size(), limits());
    EXPECT_EQ(r.outcome, Outcome::Verified) << r.reason;
    EXPECT_EQ(r.score, score);
    EXPECT_EQ(r.floors, floor);
    EXPECT_EQ(r.frames, p.run.frames.size());
    changedRecordsAreNotVerified(p);
}

// The leaderboard, shown over the start screen before a run, held the input: the back key that
// closed it was the board's, and the replay, with no board, must not hand it to the game.
TEST(RunReplayTest, ABoardOpenedBeforeTheRunLeavesItsReplayAlone) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    const auto start = [](int frame) {
        return std::vector<json>{
            {{"frame", frame}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
            {{"frame", frame + 2}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}}};
    };
    std::vector<json> script = start(60);                  // a run without steering, to its end
    script.push_back({{"frame", 1201}, {"key", "back"}});  // played again
    script.push_back({{"frame", 1400}, {"tap", "GameControler.ClickButtonLeaderboard"}});
    script.push_back({{"frame", 1420}, {"key", "back"}});  // closes the board
    for (const json& a : start(1460)) script.push_back(a);
    const RunResult r =
        d.run(script, {"--seed", "3", "--frames", "2800", "--runs-out", d.file("runs")});
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"runs/run-1.gcrun", "runs/run-2.gcrun"}) {
        const std::string bytes = engine::files::read(d.file(name)).value_or("");
        const sim::ReplayResult replay = sim::replayRun(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), limits());
        EXPECT_EQ(replay.outcome, Outcome::Verified) << name << ": " << replay.reason;
        EXPECT_GT(replay.score, 0) << name;
    }
}

}  // namespace
