// Through the real program: the corner pause button of a run, the motion switch and its
// settings file, and the game-over screen's best score or new best.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

void writeSave(const Driver& d, const json& record) {
    std::filesystem::create_directories(d.dataDir() + "/data");
    std::ofstream(d.dataDir() + "/data/com.vostel.glowcrater.txt") << record.dump();
}

json readJson(const std::string& path) {
    return json::parse(engine::files::read(path).value_or("null"), nullptr, false);
}

const json& controler(const json& dump) {
    return fields(dump, "GameControler", "GameControler");
}

bool shown(const json& dump, const std::string& path) {
    return object(dump, path)["active"] == true;
}

TEST(RunControlsTest, CornerButtonPausesTheRunAndHidesWhileNotWanted) {
    Driver d;
    writeSave(d, {{"privacyPolicyAccepted", true}});
    const RunResult r = d.run({
        {{"frame", 60}, {"dump", "start.json"}},
        {{"frame", 61}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 63}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 66}, {"dump", "run.json"}},
        {{"frame", 67}, {"tap", "PauseControlScript.ClickPause"}},
        {{"frame", 70}, {"dump", "paused.json"}},
        {{"frame", 71}, {"tap", "GameControler.EndPause"}},
        {{"frame", 74}, {"dump", "resumed.json"}},
    });
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(shown(d.dump("start.json"), "CanvasGame/PauseControl/Button"));
    EXPECT_TRUE(shown(d.dump("run.json"), "CanvasGame/PauseControl/Button"));
    const json paused = d.dump("paused.json");
    EXPECT_TRUE(controler(paused)["gamePaused"]);
    EXPECT_FALSE(shown(paused, "CanvasGame/PauseControl/Button"));
    EXPECT_TRUE(shown(paused, "CanvasGame/PauseButton"));
    const json resumed = d.dump("resumed.json");
    EXPECT_FALSE(controler(resumed)["gamePaused"]);
    EXPECT_TRUE(shown(resumed, "CanvasGame/PauseControl/Button"));
}

TEST(RunControlsTest, MotionSwitchIsKeptInItsOwnFileAndShownAtTheNextLaunch) {
    Driver d;
    writeSave(d, {{"privacyPolicyAccepted", true}});
    const std::vector<json> openAndLook = {
        {{"frame", 60}, {"tap", "GameControler.ClickOptionsButton"}},
        {{"frame", 63}, {"dump", "opened.json"}},
    };
    auto script = openAndLook;
    script.push_back({{"frame", 64}, {"tap", "MotionToggleScript.ClickButtonMotion"}});
    script.push_back({{"frame", 67}, {"dump", "switched.json"}});
    // The music switch writes the save record.
    script.push_back({{"frame", 68}, {"tap", "OptionsScript.ClickButtonMusic"}});
    script.push_back({{"frame", 72}, {"dump", "saved.json"}});
    RunResult r = d.run(script);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(shown(d.dump("opened.json"), "CanvasOptions/Panel/Motion/ButtonMotion/Off"));
    EXPECT_TRUE(shown(d.dump("switched.json"), "CanvasOptions/Panel/Motion/ButtonMotion/Off"));

    const json settings = readJson(d.dataDir() + "/data/com.vostel.glowcrater.settings.txt");
    EXPECT_EQ(settings["reducedMotion"], true);
    // The save record keeps exactly its own eight members.
    const json save = readJson(d.dataDir() + "/data/com.vostel.glowcrater.txt");
    EXPECT_EQ(save.size(), 8u);
    EXPECT_FALSE(save.contains("reducedMotion"));

    r = d.run(openAndLook);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(shown(d.dump("opened.json"), "CanvasOptions/Panel/Motion/ButtonMotion/Off"));
}

// Starts a run with the plank tilted left, so that the alien rests in the leftmost lane until
// a fire of that lane burns it, and looks at the screen once the run has long ended.
json gameOver(Driver& d, int best) {
    writeSave(d, {{"privacyPolicyAccepted", true}, {"bestScore", best}});
    const RunResult r = d.run(
        {
            {{"frame", 70}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
            {{"frame", 72}, {"touch", "move"}, {"id", 0}, {"x", 440}, {"y", 120}},
            {{"frame", 74}, {"touch", "move"}, {"id", 0}, {"x", 340}, {"y", 120}},
            {{"frame", 76}, {"touch", "up"}, {"id", 0}, {"x", 340}, {"y", 120}},
            {{"frame", 1500}, {"dump", "over.json"}},
        },
        {"--seed", "5", "--dpi", "320"});
    EXPECT_EQ(r.status, 0) << r.output;
    return d.dump("over.json");
}

TEST(RunControlsTest, GameOverShowsTheBestOrTheNewBest) {
    Driver first;
    const json beaten = gameOver(first, 0);
    ASSERT_TRUE(controler(beaten)["gameOver"]);
    const int score = fields(beaten, "Variables", "Variables")["score"];
    ASSERT_GT(score, 0);
    EXPECT_TRUE(shown(beaten, "CanvasGameOver/Best/Ribbon"));
    EXPECT_FALSE(shown(beaten, "CanvasGameOver/Best/Plate"));
    EXPECT_EQ(object(beaten, "CanvasGameOver/Best/Ribbon")["scale"][0], 1.0);

    Driver second;
    const json held = gameOver(second, 50);
    ASSERT_TRUE(controler(held)["gameOver"]);
    EXPECT_FALSE(shown(held, "CanvasGameOver/Best/Ribbon"));
    EXPECT_TRUE(shown(held, "CanvasGameOver/Best/Plate"));
    EXPECT_EQ(object(held, "CanvasGameOver/Best/Plate/Digit0")["sprite"], "DigitSmall5");
    EXPECT_EQ(object(held, "CanvasGameOver/Best/Plate/Digit1")["sprite"], "DigitSmall0");
    EXPECT_FALSE(shown(held, "CanvasGameOver/Best/Plate/Digit2"));
}

}  // namespace

namespace {

void writeSettings(const Driver& d, const json& settings) {
    std::filesystem::create_directories(d.dataDir() + "/data");
    std::ofstream(d.dataDir() + "/data/com.vostel.glowcrater.settings.txt") << settings.dump();
}

// With --seed 5 and --dpi 320: a run steered to the left end, which burns on a floor of the
// leftmost lane soon after frame 236; the fire hint shows at frame 200.
std::vector<json> steerToTheLeftEnd() {
    return {
        {{"frame", 70}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 72}, {"touch", "move"}, {"id", 0}, {"x", 440}, {"y", 120}},
        {{"frame", 74}, {"touch", "move"}, {"id", 0}, {"x", 340}, {"y", 120}},
        {{"frame", 76}, {"touch", "up"}, {"id", 0}, {"x", 340}, {"y", 120}},
        {{"frame", 200}, {"dump", "hint.json"}},
    };
}

// That run with a dump on each frame around the contact; returns the dump of the contact frame.
json contactFrame(Driver& d) {
    std::vector<json> script = steerToTheLeftEnd();
    for (int f = 236; f <= 250; ++f) {
        script.push_back({{"frame", f}, {"dump", "f" + std::to_string(f) + ".json"}});
    }
    const RunResult r = d.run(script, {"--seed", "5", "--dpi", "320"});
    EXPECT_EQ(r.status, 0) << r.output;
    for (int f = 236; f <= 250; ++f) {
        json dump = d.dump("f" + std::to_string(f) + ".json");
        if (controler(dump)["gameOver"] == true) return dump;
    }
    ADD_FAILURE() << "the run did not end around frame 240";
    return json();
}

}  // namespace

TEST(RunControlsTest, FireContactFlashesOnItsFrameUnlessMotionIsReduced) {
    Driver lively;
    writeSave(lively, {{"privacyPolicyAccepted", true}});
    const json contact = contactFrame(lively);
    EXPECT_TRUE(shown(contact, "DeathFlash/Burst"));
    EXPECT_TRUE(shown(contact, "DeathFlash/Screen/Flash"));
    EXPECT_EQ(object(contact, "Main Camera")["position"][1], -4.0);
    // The hint showed on the way; a run that burns on its first fire keeps showing it.
    EXPECT_TRUE(shown(lively.dump("hint.json"), "CanvasGame/FireHint/Words"));
    EXPECT_EQ(fields(contact, "CanvasGame/FireHint", "FireHintScript")["done"], false);

    Driver calm;
    writeSave(calm, {{"privacyPolicyAccepted", true}});
    writeSettings(calm, {{"reducedMotion", true}, {"firePassed", true}});
    const json still = contactFrame(calm);
    EXPECT_FALSE(shown(still, "DeathFlash/Burst"));
    EXPECT_FALSE(shown(still, "DeathFlash/Screen/Flash"));
    EXPECT_EQ(object(still, "Main Camera")["position"][1], 0.0);
    EXPECT_FALSE(shown(calm.dump("hint.json"), "CanvasGame/FireHint/Words"));
    // The same run otherwise: the burnt look and the game over on the same frame.
    EXPECT_EQ(still["frame"], contact["frame"]);
}

TEST(RunControlsTest, PassingTheFirstBurningFloorEndsTheHintForGood) {
    // A touch without a drag starts the run with the plank level: the alien rides the middle,
    // which the first burning floors leave free.
    Driver d;
    writeSave(d, {{"privacyPolicyAccepted", true}});
    const RunResult r =
        d.run({{{"frame", 70}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
               {{"frame", 72}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}},
               {{"frame", 400}, {"dump", "later.json"}}},
              {"--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json later = d.dump("later.json");
    EXPECT_EQ(fields(later, "CanvasGame/FireHint", "FireHintScript")["done"], true);
    EXPECT_EQ(readJson(d.dataDir() + "/data/com.vostel.glowcrater.settings.txt")["firePassed"],
              true);
}

TEST(RunControlsTest, FireHintHidesUnderThePauseAndComesBackAfter) {
    Driver d;
    writeSave(d, {{"privacyPolicyAccepted", true}});
    std::vector<json> script = steerToTheLeftEnd();
    script.push_back({{"frame", 201}, {"tap", "PauseControlScript.ClickPause"}});
    script.push_back({{"frame", 204}, {"dump", "paused.json"}});
    script.push_back({{"frame", 205}, {"tap", "GameControler.EndPause"}});
    script.push_back({{"frame", 208}, {"dump", "resumed.json"}});
    const RunResult r = d.run(script, {"--seed", "5", "--dpi", "320"});
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(shown(d.dump("hint.json"), "CanvasGame/FireHint/Words"));
    const json paused = d.dump("paused.json");
    ASSERT_TRUE(controler(paused)["gamePaused"]);
    EXPECT_FALSE(shown(paused, "CanvasGame/FireHint/Words"));
    const json resumed = d.dump("resumed.json");
    EXPECT_FALSE(controler(resumed)["gamePaused"]);
    EXPECT_TRUE(shown(resumed, "CanvasGame/FireHint/Words"));
}
