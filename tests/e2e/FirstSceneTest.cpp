// Launch through the privacy and rating panels, driven through the real game.

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

// Reads the save from disk, not from a dump, so it shows what a run really left behind. A missing
// file parses as JSON null, and malformed text gives a discarded value instead of throwing, so a
// test that needs the object checks is_object() first.
json saved(const Driver& d) {
    return json::parse(engine::files::read(savePath(d.dataDir())).value_or("null"), nullptr, false);
}

TEST(FirstSceneTest, FreshInstallAsksThenAcceptSavesAndLoadsThePlayScene) {
    Driver d;
    // The policy tap on frame 4 follows the dump of frame 3, and the dump of frame 7 precedes the
    // accept tap of frame 8, so each dump shows the state between two taps. The last dump falls on
    // frame 12, still inside --frames 12.
    const RunResult r = d.run({{{"frame", 3}, {"dump", "panel.json"}},
                               {{"frame", 4}, {"tap", "PrivacyScript.ShowPrivacyPolicy"}},
                               {{"frame", 7}, {"dump", "policy.json"}},
                               {{"frame", 8}, {"tap", "PrivacyScript.AcceptPrivacyPolicy"}},
                               {{"frame", 12}, {"dump", "after.json"}}},
                              {"--frames", "12"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json panel = d.dump("panel.json");
    EXPECT_EQ(panel["scene"], "PrivacyScene");
    EXPECT_EQ(object(panel, "Canvas/PrivacyPanel")["active"], true);
    EXPECT_EQ(object(panel, "Canvas/RateMenu")["active"], false);
    // The policy button opens the page and leaves the panel up.
    const json policy = d.dump("policy.json");
    EXPECT_TRUE(logHas(policy, "info", "opening https://"));
    EXPECT_TRUE(logHas(policy, "info", "/privacypolicy/"));
    EXPECT_EQ(object(policy, "Canvas/PrivacyPanel")["active"], true);
    // Reading the policy is not accepting it: the flag must still be false here, one frame before
    // the accept tap.
    EXPECT_FALSE(fields(policy, "Variables", "Variables")["privacyPolicyAccepted"]);

    EXPECT_EQ(d.dump("after.json")["scene"], "GameScene");
    const json j = saved(d);
    ASSERT_TRUE(j.is_object());
    // Exactly the eight members, in the file's order (checked on the raw text).
    EXPECT_EQ(j.size(), 8u);
    // The parsed object cannot show the order, because nlohmann::json keeps its keys sorted by
    // name.
    const std::string text = engine::files::read(savePath(d.dataDir())).value();
    size_t last = 0;
    for (const char* k : {"bestScore", "quelAlien", "alienLocked", "privacyPolicyAccepted",
                          "rateCount", "playMusic", "playSounds", "achievementsScore"}) {
        // The quotes on both sides match a whole key, so a name inside a longer one does not
        // count. The opening brace takes offset 0, which lets the first key pass the strict
        // comparison with last = 0.
        const size_t at = text.find(std::string("\"") + k + "\"");
        ASSERT_NE(at, std::string::npos) << k;
        EXPECT_GT(at, last) << k;
        last = at;
    }
    EXPECT_EQ(j["alienLocked"].get<std::vector<bool>>(), lockedBut({0}));
    EXPECT_EQ(j["privacyPolicyAccepted"], true);
    EXPECT_EQ(j["bestScore"], 0);
    EXPECT_EQ(j["rateCount"], 0);
    EXPECT_EQ(j["playMusic"], true);
    EXPECT_EQ(j["playSounds"], true);

    // The second launch goes straight on.
    const RunResult again = d.run({{{"frame", 3}, {"dump", "second.json"}}}, {"--frames", "3"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(d.dump("second.json")["scene"], "GameScene");
}

TEST(FirstSceneTest, RatingPanelShowsOnceAndResetsTheCounter) {
    Driver d;
    // A count of 2 with the policy accepted is what brings up the rating panel;
    // PanelsStayAwayWhenTheyShould covers the counts 3 and 10, which do not.
    writeSave(d.dataDir(), R"({"privacyPolicyAccepted": true, "rateCount": 2})");
    const RunResult r =
        d.run({{{"frame", 3}, {"dump", "rate.json"}}, {{"frame", 4}, {"quit", true}}});
    ASSERT_EQ(r.status, 0) << r.output;
    const json rate = d.dump("rate.json");
    EXPECT_EQ(object(rate, "Canvas/RateMenu")["active"], true);
    EXPECT_EQ(object(rate, "Canvas/PrivacyPanel")["active"], false);
    // The script quits on frame 4 without tapping a button, so the 0 was saved by showing the
    // panel, not by an answer.
    EXPECT_EQ(saved(d)["rateCount"], 0);  // closed without an answer: still 0

    // The same Driver keeps the data folder, so this launch starts from the count of 0 just saved.
    const RunResult next = d.run({{{"frame", 3}, {"dump", "next.json"}}});
    EXPECT_EQ(d.dump("next.json")["scene"], "GameScene");
    (void)next;
}

TEST(FirstSceneTest, RateButtonOpensTheStoreAndEndsTheInvitations) {
    Driver d;
    writeSave(d.dataDir(), R"({"privacyPolicyAccepted": true, "rateCount": 2})");
    const RunResult r = d.run({{{"frame", 3}, {"tap", "PrivacyScript.ClickRateGame"}},
                               {{"frame", 6}, {"dump", "after.json"}}});
    ASSERT_EQ(r.status, 0) << r.output;
    const json after = d.dump("after.json");
    // The log line stands for the opened page, so the test needs no browser.
    EXPECT_TRUE(logHas(after, "info", "/store/apps/details?id=com.vostel.glowcrater"));
    EXPECT_EQ(after["scene"], "GameScene");
    // With 10 saved, later launches skip the panel, as the row with rateCount 10 in the next test
    // shows.
    EXPECT_EQ(saved(d)["rateCount"], 10);
}

// The first row has both reasons for a panel, and the unaccepted policy wins over the count of 2.
// The last row shows that --development passes an unaccepted policy by.
TEST(FirstSceneTest, PanelsStayAwayWhenTheyShould) {
    struct Case {
        const char* save;
        std::vector<std::string> args;
        const char* scene;
        bool privacyShown;
    } cases[] = {
        {R"({"privacyPolicyAccepted": false, "rateCount": 2})", {}, "PrivacyScene", true},
        {R"({"privacyPolicyAccepted": true, "rateCount": 3})", {}, "GameScene", false},
        {R"({"privacyPolicyAccepted": true, "rateCount": 10})", {}, "GameScene", false},
        {R"({"privacyPolicyAccepted": false})", {"--development"}, "GameScene", false},
    };
    for (const Case& c : cases) {
        // A new Driver for each row keeps one row's save from reaching the next.
        Driver d;
        writeSave(d.dataDir(), c.save);
        const RunResult r = d.run({{{"frame", 3}, {"dump", "s.json"}}}, c.args);
        ASSERT_EQ(r.status, 0) << r.output;
        const json s = d.dump("s.json");
        EXPECT_EQ(s["scene"], c.scene) << c.save;
        if (c.privacyShown) {
            EXPECT_EQ(object(s, "Canvas/PrivacyPanel")["active"], true) << c.save;
            EXPECT_EQ(object(s, "Canvas/RateMenu")["active"], false) << c.save;
        }
    }
}

TEST(FirstSceneTest, BackKeyQuitsAndQuittingKeepsThePolicyUnaccepted) {
    Driver d;
    const RunResult r =
        d.run({{{"frame", 3}, {"key", "back"}}, {{"frame", 30}, {"dump", "never.json"}}},
              {"--frames", "40"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(d.file("never.json")));  // quit at frame 3
    const RunResult again = d.run({{{"frame", 2}, {"tap", "PrivacyScript.QuitGame"}},
                                   {{"frame", 10}, {"dump", "never.json"}}});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(std::filesystem::exists(d.file("never.json")));
    // Neither way of quitting may create a save, so the next launch asks again.
    EXPECT_FALSE(std::filesystem::exists(savePath(d.dataDir())));
}

}  // namespace
