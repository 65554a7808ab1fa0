// The leaderboard through the real program: a run that sets the best score sends it at game
// over, the best-score badge opens the board with it, the back key closes the board without
// quitting, a finger lifted over the board is lifted for the game too, a relaunch shows the same
// board; offline, nothing is sent.

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

json board(const Driver& d) {
    const auto text = engine::files::read(d.dataDir() + "/data/games-service.json");
    return text ? json::parse(*text, nullptr, false) : json();
}

const json& variables(const json& dump) {
    return fields(dump, "Variables", "Variables");
}

std::string text(const json& dump, const std::string& path) {
    const json& o = object(dump, path);
    return o.is_object() ? o.value("text", "") : "";
}

// A run without steering: the alien rides the middle until a burning floor reaches it.
const std::vector<json> kRun = {
    {{"frame", 60}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
    {{"frame", 62}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}},
};

// That run to its end (over.json), a restart by the back key, and the board opened from the new
// start screen (shown.json).
std::vector<json> runThenBoard() {
    auto script = kRun;
    script.push_back({{"frame", 1200}, {"dump", "over.json"}});
    script.push_back({{"frame", 1201}, {"key", "back"}});
    script.push_back({{"frame", 1400}, {"tap", "GameControler.ClickButtonLeaderboard"}});
    script.push_back({{"frame", 1420}, {"dump", "shown.json"}});
    return script;
}

TEST(LeaderboardTest, ANewBestGoesToTheBoardTheBadgeShowsItAndARelaunchToo) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    auto script = runThenBoard();
    script.push_back({{"frame", 1421}, {"key", "back"}});
    script.push_back({{"frame", 1425}, {"dump", "closed.json"}});
    RunResult r = d.run(script, {"--seed", "3", "--frames", "1430"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json over = d.dump("over.json");
    ASSERT_TRUE(fields(over, "GameControler", "GameControler")["gameOver"]);
    const int best = variables(over)["bestScore"];
    ASSERT_GT(best, 0);
    const json saved = board(d);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["leaderboards"].begin().value().size(), 1u) << "sent once";
    EXPECT_EQ(saved["leaderboards"].begin().value()[0]["score"], best);

    const json shown = d.dump("shown.json");
    EXPECT_TRUE(object(shown, "GamesServiceLeaderboard")["active"]);
    EXPECT_EQ(text(shown, "GamesServiceLeaderboard/Panel/Row0/Score"), std::to_string(best));
    EXPECT_TRUE(object(shown, "GamesServiceLeaderboard/Panel/Row0/You")["active"]);

    const json closed = d.dump("closed.json");
    EXPECT_FALSE(object(closed, "GamesServiceLeaderboard")["active"]);
    EXPECT_EQ(closed["scene"], "GameScene") << "the back key closed the board, not the game";
    EXPECT_TRUE(object(closed, "CanvasStart")["active"]);

    // Next launch: the same board, and its best merged into the state.
    r = d.run({{{"frame", 60}, {"tap", "GameControler.ClickButtonLeaderboard"}},
               {{"frame", 80}, {"dump", "again.json"}}});
    ASSERT_EQ(r.status, 0) << r.output;
    const json again = d.dump("again.json");
    EXPECT_EQ(text(again, "GamesServiceLeaderboard/Panel/Row0/Score"), std::to_string(best));
    EXPECT_EQ(text(again, "GamesServiceLeaderboard/Panel/Row1/Score"), "-") << "a free place";
    EXPECT_EQ(variables(again)["bestScore"], best);
}

TEST(LeaderboardTest, AFingerLiftedOverTheBoardIsGoneOnceItClosesAndTheNextOnePlays) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    auto touch = [](long frame, const char* phase, int id, int x, int y) {
        return json{{"frame", frame}, {"touch", phase}, {"id", id}, {"x", x}, {"y", y}};
    };
    // Finger 0 rests above the plank while the board opens, and lifts over it.
    std::vector<json> script = {touch(90, "down", 0, 540, 1500),
                                {{"frame", 100}, {"tap", "GameControler.ClickButtonLeaderboard"}},
                                touch(115, "up", 0, 540, 1500),
                                {{"frame", 120}, {"dump", "shown.json"}},
                                {{"frame", 130}, {"key", "back"}},
                                {{"frame", 160}, {"dump", "closed.json"}},
                                touch(200, "down", 1, 540, 120)};
    // Half an inch to the left at the fallback 160 dpi asks for 30 degrees.
    for (int i = 1; i <= 4; ++i) script.push_back(touch(200 + i, "move", 1, 540 - 20 * i, 120));
    script.push_back({{"frame", 206}, {"dump", "steered.json"}});
    const RunResult r = d.run(script, {"--frames", "210"});
    ASSERT_EQ(r.status, 0) << r.output;

    EXPECT_TRUE(object(d.dump("shown.json"), "GamesServiceLeaderboard")["active"]);
    const json closed = d.dump("closed.json");
    EXPECT_FALSE(object(closed, "GamesServiceLeaderboard")["active"]);
    EXPECT_EQ(fields(closed, "ControlButtons", "ControlButtonsScript")["fingerId"], json::array());
    const json steered = d.dump("steered.json");
    EXPECT_TRUE(fields(steered, "GameControler", "GameControler")["gameStarted"]);
    EXPECT_NEAR(fields(steered, "Plateforme", "PlateformeScript")["rotation"].get<float>(), 30.f,
                1e-3f);
}

TEST(LeaderboardTest, OfflineNothingIsSentAndTheBoardSaysSo) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    const RunResult r = d.run(runThenBoard(), {"--seed", "3", "--games", "offline"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fields(d.dump("over.json"), "GameControler", "GameControler")["gameOver"]);
    EXPECT_FALSE(std::filesystem::exists(d.dataDir() + "/data/games-service.json"));
    const json shown = d.dump("shown.json");
    EXPECT_EQ(text(shown, "GamesServiceLeaderboard/Panel/Message"), "You are offline");
    EXPECT_TRUE(logHas(shown, "info", "not signed in"));
}

TEST(LeaderboardTest, GamesOptionTakesOnlyOnlineOrOffline) {
    Driver d;
    const RunResult r = d.run({}, {"--games", "sometimes"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--games needs online or offline"), std::string::npos) << r.output;
}

}  // namespace
