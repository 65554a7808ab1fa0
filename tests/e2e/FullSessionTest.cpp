// A whole session through the real program: privacy panel, curtain, start screen, a run that
// scores, pause and resume by the back key, game over, and the restart.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

json flags(const json& dump) {
    return fields(dump, "GameControler", "GameControler");
}
json state(const json& dump) {
    return fields(dump, "Variables", "Variables");
}

TEST(FullSessionTest, LaunchToRestart) {
    Driver d;
    // 9:16 at 420 dpi: a finger at (540, 350) px is at world (0, -40), below the plank.
    const RunResult r =
        d.run({{{"frame", 3}, {"dump", "privacy.json"}},
               {{"frame", 4}, {"tap", "PrivacyScript.AcceptPrivacyPolicy"}},
               {{"frame", 60}, {"dump", "start.json"}},
               {{"frame", 70}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 350}},
               {{"frame", 72}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 350}},
               {{"frame", 150}, {"key", "back"}},
               {{"frame", 155}, {"dump", "paused.json"}},
               {{"frame", 160}, {"key", "back"}},
               {{"frame", 165}, {"dump", "resumed.json"}},
               {{"frame", 400}, {"dump", "over.json"}},
               {{"frame", 401}, {"key", "back"}},
               {{"frame", 500}, {"dump", "again.json"}}},
              {"--seed", "7", "--screen", "1080x1920", "--dpi", "420"});
    ASSERT_EQ(r.status, 0) << r.output;

    EXPECT_EQ(object(d.dump("privacy.json"), "Canvas/PrivacyPanel")["active"], true);

    const json start = d.dump("start.json");
    EXPECT_EQ(start["scene"], "GameScene");
    EXPECT_EQ(flags(start)["gameCanStart"], true);
    EXPECT_EQ(flags(start)["gameStarted"], false);

    const json paused = d.dump("paused.json");
    EXPECT_EQ(flags(paused)["gameStarted"], true);
    EXPECT_EQ(flags(paused)["gamePaused"], true);
    EXPECT_GE(state(paused)["score"].get<int>(), 1);

    const json resumed = d.dump("resumed.json");
    EXPECT_EQ(flags(resumed)["gamePaused"], false);
    EXPECT_EQ(flags(resumed)["gameOver"], false);

    // Unsteered, this seed's run ends in fire before frame 400.
    const json over = d.dump("over.json");
    EXPECT_EQ(flags(over)["gameOver"], true);
    const int score = state(over)["score"].get<int>();
    EXPECT_GT(score, state(paused)["score"].get<int>());
    const json saved = json::parse(engine::files::read(savePath(d.dataDir())).value());
    EXPECT_EQ(saved["bestScore"], score);
    EXPECT_EQ(saved["privacyPolicyAccepted"], true);

    // The back key restarted: a fresh play scene whose curtain has opened again.
    const json again = d.dump("again.json");
    EXPECT_EQ(again["scene"], "GameScene");
    EXPECT_EQ(flags(again)["gameCanStart"], true);
    EXPECT_EQ(flags(again)["gameStarted"], false);
    EXPECT_EQ(flags(again)["gameOver"], false);
    EXPECT_EQ(state(again)["score"], 0);
    EXPECT_EQ(state(again)["bestScore"], score);
}

}  // namespace
