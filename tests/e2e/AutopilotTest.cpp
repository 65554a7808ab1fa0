// The game playing itself through the real input: on request, run after run, and as the start
// screen's attract run, which leaves the player's state and file as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {

using nlohmann::json;

const char* kSave =
    R"({"bestScore": 5, "quelAlien": 0, "privacyPolicyAccepted": true, "rateCount": 1})";

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AutopilotTest, PlaysPastBothBarriersThroughItsOwnFinger) {
    Driver d;
    writeSave(d.dataDir(), kSave);
    const RunResult r = d.run({{{"frame", 5400}, {"dump", "end.json"}}},
                              {"--autopilot", "--seed", "3", "--frames", "5400"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json dump = d.dump("end.json");
    // Real runs: the best score is the game's own, and each game over saved it.
    const int best = fields(dump, "Variables", "Variables")["bestScore"];
    EXPECT_GE(best, 25);
    const int saved = json::parse(fileText(savePath(d.dataDir())))["bestScore"];
    EXPECT_GT(saved, 5);
    EXPECT_LE(saved, best);
    EXPECT_EQ(fields(dump, "Autopilot", "AutopilotScript")["attractRunning"], false);
}

TEST(AutopilotTest, KeepsTheWayItFoundAndSearchesSeldomAboveFloorOneHundred) {
    Driver d;
    writeSave(d.dataDir(), kSave);
    // Floor 100 comes at about frame 3500; from there the fire is as designed.
    const RunResult r = d.run(
        {{{"frame", 3500}, {"dump", "floor100.json"}}, {{"frame", 7000}, {"dump", "end.json"}}},
        {"--autopilot", "--seed", "1", "--frames", "7000"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json start = fields(d.dump("floor100.json"), "Autopilot", "AutopilotScript");
    const json end = fields(d.dump("end.json"), "Autopilot", "AutopilotScript");
    EXPECT_EQ(r.output.find("run over"), std::string::npos) << r.output;
    const long plans = end["lookAheadPlans"].get<long>() - start["lookAheadPlans"].get<long>();
    const long searches =
        end["lookAheadSearches"].get<long>() - start["lookAheadSearches"].get<long>();
    EXPECT_GT(plans, 3000);
    // Searching is the look-ahead's dear part: one plan in ten at most.
    EXPECT_LT(searches * 10, plans) << searches << " of " << plans;
}

TEST(AutopilotTest, AttractRunAfterTwentySecondsIdleUntilTheFirstTouch) {
    for (bool attract : {true, false}) {
        SCOPED_TRACE(attract);
        Driver d;
        writeSave(d.dataDir(), kSave);
        const std::string before = fileText(savePath(d.dataDir()));
        std::vector<std::string> args = {"--seed", "5", "--frames", "3100"};
        if (attract) args.push_back("--attract");
        const RunResult r = d.run({{{"frame", 1200}, {"dump", "idle.json"}},
                                   {{"frame", 2000}, {"dump", "attract.json"}},
                                   {{"frame", 2400}, {"touch", "down"}, {"x", 540}, {"y", 300}},
                                   {{"frame", 2401}, {"touch", "up"}, {"x", 540}, {"y", 300}},
                                   {{"frame", 3100}, {"dump", "after.json"}}},
                                  args);
        ASSERT_EQ(r.status, 0) << r.output;
        const json idle = d.dump("idle.json"), during = d.dump("attract.json"),
                   after = d.dump("after.json");
        EXPECT_EQ(fields(idle, "GameControler", "GameControler")["gameStarted"], false);
        EXPECT_EQ(fields(during, "GameControler", "GameControler")["gameStarted"], attract);
        EXPECT_EQ(fields(during, "GameControler", "GameControler")["attractRun"], attract);
        if (!attract) {
            EXPECT_TRUE(object(during, "Autopilot").is_null());  // headless: off unless asked
            continue;
        }
        // The run counts its points apart: every field of the player's state, during the run
        // and after the touch, is what it was before, and so is the file.
        EXPECT_GT(fields(during, "GameControler", "GameControler")["attractScore"].get<int>(), 0);
        // It says it plays itself, and offers no pause: a touch ends it.
        EXPECT_EQ(object(idle, "CanvasGame/Attract/Label")["active"], false);
        EXPECT_EQ(object(during, "CanvasGame/Attract/Label")["active"], true);
        EXPECT_EQ(object(during, "CanvasGame/Attract/Label/Words")["text"],
                  "Demo \xc2\xb7 tap to play");
        EXPECT_EQ(object(during, "CanvasGame/PauseControl/Button")["active"], false);
        EXPECT_EQ(object(after, "CanvasGame/Attract/Label")["active"], false);
        const json& player = fields(idle, "Variables", "Variables");
        EXPECT_EQ(fields(during, "Variables", "Variables"), player);
        EXPECT_EQ(fields(after, "Variables", "Variables"), player);
        EXPECT_EQ(fields(after, "Settings", "SettingsScript")["firePassed"], false);
        EXPECT_FALSE(
            std::filesystem::exists(d.dataDir() + "/data/com.vostel.glowcrater.settings.txt"));
        EXPECT_EQ(fileText(savePath(d.dataDir())), before);
        // The touch closed the curtain and reloaded the start screen.
        EXPECT_TRUE(logHas(after, "info", "attract run ends"));
        EXPECT_EQ(fields(after, "GameControler", "GameControler")["gameStarted"], false);
        EXPECT_EQ(fields(after, "GameControler", "GameControler")["attractRun"], false);
    }
}

TEST(AutopilotTest, AKeyOrTheStickEndsTheAttractRunAsATouchDoes) {
    const json presses[] = {{{"key", "confirm"}}, {{"key", "left"}}, {{"stick", 0.5}}};
    for (json press : presses) {
        SCOPED_TRACE(press.dump());
        Driver d;
        writeSave(d.dataDir(), kSave);
        press["frame"] = 2000;
        const RunResult r = d.run({{{"frame", 1999}, {"dump", "attract.json"}},
                                   press,
                                   {{"frame", 2700}, {"dump", "after.json"}}},
                                  {"--seed", "5", "--frames", "2700", "--attract"});
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(fields(d.dump("attract.json"), "GameControler", "GameControler")["attractRun"],
                  true);
        const json after = d.dump("after.json");
        EXPECT_TRUE(logHas(after, "info", "attract run ends"));
        EXPECT_EQ(fields(after, "GameControler", "GameControler")["gameStarted"], false);
    }
}

bool attracting(const json& dump) {
    return fields(dump, "GameControler", "GameControler")["attractRun"].get<bool>();
}

TEST(AutopilotTest, AnAttractRunPlaysAMinuteAtMostThenTheStartScreenRestsTwentySeconds) {
    Driver d;
    writeSave(d.dataDir(), kSave);
    // Idle from the start: the run begins after 20 s (frame 1200) and lasts 60 s at most.
    const RunResult r = d.run({{{"frame", 1300}, {"dump", "run.json"}},
                               {{"frame", 4700}, {"dump", "late.json"}},
                               {{"frame", 5400}, {"dump", "rest.json"}},
                               {{"frame", 5900}, {"dump", "still.json"}},
                               {{"frame", 6600}, {"dump", "again.json"}}},
                              {"--seed", "5", "--frames", "6600", "--attract"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(attracting(d.dump("run.json")));
    EXPECT_TRUE(attracting(d.dump("late.json")));
    const json rest = d.dump("rest.json");
    EXPECT_FALSE(attracting(rest));
    EXPECT_TRUE(logHas(rest, "info", "attract run ends"));
    EXPECT_EQ(fields(rest, "GameControler", "GameControler")["gameStarted"], false);
    // Back on the start screen the idle counts anew.
    EXPECT_FALSE(attracting(d.dump("still.json")));
    EXPECT_TRUE(attracting(d.dump("again.json")));
}

TEST(AutopilotTest, NoAttractRunWhileTheWindowHasNoFocusOrIsHidden) {
    const std::pair<const char*, const char*> ways[] = {{"blur", "focus"}, {"pause", "resume"}};
    for (const auto& [away, back] : ways) {
        SCOPED_TRACE(away);
        Driver d;
        writeSave(d.dataDir(), kSave);
        const RunResult r = d.run({{{"frame", 600}, {"app", away}},
                                   {{"frame", 1500}, {"dump", "away.json"}},
                                   {{"frame", 1500}, {"app", back}},
                                   {{"frame", 2600}, {"dump", "back.json"}},
                                   {{"frame", 2800}, {"dump", "run.json"}},
                                   {{"frame", 3000}, {"app", away}},
                                   {{"frame", 3700}, {"dump", "left.json"}}},
                                  {"--seed", "5", "--frames", "3700", "--attract"});
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_FALSE(attracting(d.dump("away.json")));
        // The idle counts from the window's return.
        EXPECT_FALSE(attracting(d.dump("back.json")));
        EXPECT_TRUE(attracting(d.dump("run.json")));
        // Leaving the window ends the run.
        const json left = d.dump("left.json");
        EXPECT_FALSE(attracting(left));
        EXPECT_TRUE(logHas(left, "info", "attract run ends"));
    }
}

}  // namespace
