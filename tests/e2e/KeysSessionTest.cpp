// The whole game through the real program with the keyboard alone, and again with a controller
// alone: the first launch's privacy panel, the options and each of their switches, the
// leaderboard and back, a run to its game over and the restart, the menu paged to its last page,
// three free unlocks and one after an ad watched to its end and closed, a card picked, and the
// way back. Then the back key's rules under the focus, and the hints' words as the player
// switches device.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {
// Named too: compiled in one unit with other test files, whose helpers share some of these names.
namespace keys_session {
using nlohmann::json;

// One device's names for the moves, as the script says them.
struct Pad {
    const char* name;
    const char* action;  // "key" or "button"
    const char *confirm, *up, *down, *left, *right, *page, *back;
    const char* words;  // how the start screen then asks to begin
};
constexpr Pad kKeyboard{"Keyboard", "key",   "confirm",  "up",   "down",
                        "left",     "right", "pagedown", "back", "Press Enter to start"};
constexpr Pad kController{"Controller", "button",          "a",       "dpup",
                          "dpdown",     "dpleft",          "dpright", "rightshoulder",
                          "b",          "Press A to start"};

void PrintTo(const Pad& pad, std::ostream* os) {
    *os << pad.name;
}

// A script written as it is played: each step at the next frame, waits in between.
class Session {
public:
    explicit Session(const Pad& pad) : pad_(pad) {}
    void press(const char* name, long wait = 3) {
        lines_.push_back({{"frame", frame_}, {pad_.action, name}});
        frame_ += wait;
    }
    void press(const char* name, int times, long wait) {
        for (int i = 0; i < times; ++i) press(name, wait);
    }
    void dump(const std::string& name) {
        lines_.push_back({{"frame", frame_}, {"dump", name + ".json"}});
        ++frame_;
    }
    void wait(long frames) { frame_ += frames; }
    const std::vector<json>& lines() const { return lines_; }

    const Pad& pad() const { return pad_; }

private:
    const Pad& pad_;
    std::vector<json> lines_;
    long frame_ = 20;
};

// The button the topmost shown focus group has its focus on.
std::string focusOn(const json& dump) {
    std::string on;
    for (const auto& o : dump["objects"]) {
        if (!o["active"].get<bool>()) continue;
        for (const auto& c : o["components"]) {
            if (c["type"] == "FocusGroup") on = c["fields"]["focused"].get<std::string>();
        }
    }
    return on;
}
// Of the focus group on the object at path.
std::string focusOf(const json& dump, const std::string& path) {
    for (const auto& c : object(dump, path)["components"]) {
        if (c["type"] == "FocusGroup") return c["fields"]["focused"].get<std::string>();
    }
    return "(none)";
}
const json& controler(const json& dump) {
    return fields(dump, "GameControler", "GameControler");
}
const json& variables(const json& dump) {
    return fields(dump, "Variables", "Variables");
}
int page(const json& dump) {
    return fields(dump, "CanvasCarrousel/Cartes", "CarrouselScript")["quellePageActive"];
}
int unlocked(const json& dump) {
    int n = 0;
    for (const auto& locked : variables(dump)["alienLocked"]) n += locked.get<bool>() ? 0 : 1;
    return n;
}
bool shown(const json& dump, const std::string& path) {
    const json& o = object(dump, path);
    return !o.is_null() && o["active"].get<bool>();
}
std::string textOf(const json& dump, const std::string& path) {
    return object(dump, path)["text"].get<std::string>();
}

void playTheGame(Session& s) {
    const Pad& p = s.pad();
    s.dump("privacy");
    s.press(p.confirm, 110);  // accept; the play scene's curtain opens
    s.dump("start");
    s.press(p.up);  // onto the button row
    s.press(p.confirm, 10);
    s.dump("options");
    s.press(p.confirm);  // music
    s.press(p.down);
    s.press(p.confirm);  // sound effects
    s.press(p.down);
    s.press(p.confirm);  // motion
    s.dump("switches");
    s.press(p.up, 3, 3);
    s.dump("closeFocused");
    s.press(p.confirm, 5);
    s.dump("optionsClosed");
    s.press(p.right);
    s.press(p.confirm, 40);
    s.dump("board");
    s.press(p.confirm, 5);
    s.dump("boardClosed");
    s.press(p.down);  // off the row: the keys play again
    s.press(p.confirm);
    s.dump("run");
    s.press(p.left, 3, 3);  // against the left barrier, into the fire of its lane
    s.wait(900);
    s.dump("over");
    s.press(p.confirm, 2);
    s.dump("restart");
    s.wait(200);
    s.press(p.up);
    s.press(p.right, 2, 3);
    s.press(p.confirm, 200);
    s.dump("menu");
    s.press(p.right, 3, 3);  // past the row's end: the next page
    s.wait(30);
    s.dump("page1");
    s.press(p.page, 6, 3);
    s.wait(60);
    s.dump("page7");
    s.press(p.down, 4, 3);
    s.dump("unlockFocused");
    s.press(p.confirm, 3, 200);  // the three free unlocks
    s.press(p.confirm, 10);      // the fourth after an ad
    s.dump("ad");
    s.wait(320);
    s.dump("earned");
    s.press(p.confirm, 250);
    s.dump("afterAd");
    // Every card of the page in turn: only an unlocked one is picked.
    s.press(p.up, 4, 3);
    s.press(p.left);
    for (int row = 0; row < 4; ++row) {
        s.press(p.confirm);
        s.press(p.right);
        s.press(p.confirm);
        s.press(p.right);
        s.press(p.confirm);
        if (row < 3) {
            s.press(p.down);
            s.press(p.left, 2, 3);
        }
    }
    s.dump("picked");
    s.press(p.up, 4, 3);
    s.dump("quitFocused");
    s.press(p.confirm, 200);
    s.dump("back");
}

class KeysSessionTest : public ::testing::TestWithParam<Pad> {};

TEST_P(KeysSessionTest, FromTheFirstLaunchThroughEveryScreenAndBack) {
    Driver d;
    Session s(GetParam());
    playTheGame(s);
    const RunResult r = d.run(s.lines(), {"--screen", "540x1080", "--dpi", "80", "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.output;

    EXPECT_EQ(focusOn(d.dump("privacy.json")), "PrivacyScript.AcceptPrivacyPolicy");
    const json start = d.dump("start.json");
    EXPECT_EQ(start["scene"], "GameScene");
    EXPECT_EQ(focusOf(start, "CanvasStart"), "");  // the keys play until they go up to the row
    EXPECT_EQ(textOf(start, "CanvasStart/Caption"), GetParam().words);

    const json options = d.dump("options.json");
    EXPECT_TRUE(controler(options)["optionsOpened"]);
    EXPECT_EQ(focusOn(options), "OptionsScript.ClickButtonMusic");
    const json switches = d.dump("switches.json");
    EXPECT_FALSE(variables(switches)["playMusic"]);
    EXPECT_FALSE(variables(switches)["playSounds"]);
    EXPECT_TRUE(fields(switches, "Settings", "SettingsScript")["reducedMotion"]);
    EXPECT_EQ(focusOn(d.dump("closeFocused.json")), "OptionsScript.ClickButtonQuit");
    const json closed = d.dump("optionsClosed.json");
    EXPECT_FALSE(controler(closed)["optionsOpened"]);
    EXPECT_EQ(focusOn(closed), "GameControler.ClickOptionsButton");  // where it was

    const json board = d.dump("board.json");
    EXPECT_TRUE(shown(board, "GamesServiceLeaderboard"));
    EXPECT_EQ(focusOn(board), "LeaderboardScreen.Close");
    const json boardClosed = d.dump("boardClosed.json");
    EXPECT_FALSE(shown(boardClosed, "GamesServiceLeaderboard"));
    EXPECT_EQ(focusOn(boardClosed), "GameControler.ClickButtonLeaderboard");

    EXPECT_TRUE(controler(d.dump("run.json"))["gameStarted"]);
    const json over = d.dump("over.json");
    ASSERT_TRUE(controler(over)["gameOver"]);
    EXPECT_EQ(focusOn(over), "CanvasGameOverScript.ClickRestart");
    EXPECT_TRUE(controler(d.dump("restart.json"))["gameRestart"]);

    const json menu = d.dump("menu.json");
    ASSERT_EQ(menu["scene"], "MenuScene");
    EXPECT_EQ(focusOn(menu), "GestionCartesScript.ClickCarteAlien(0)");  // the selected alien
    const json page1 = d.dump("page1.json");
    EXPECT_EQ(page(page1), 1);
    EXPECT_EQ(focusOn(page1), "GestionCartesScript.ClickCarteAlien(12)");
    const json page7 = d.dump("page7.json");
    EXPECT_EQ(page(page7), 7);
    EXPECT_EQ(focusOn(page7), "GestionCartesScript.ClickCarteAlien(84)");  // its place kept
    EXPECT_EQ(focusOn(d.dump("unlockFocused.json")), "GestionCartesScript.ClickUnlock");

    const json ad = d.dump("ad.json");
    EXPECT_EQ(unlocked(ad), 4);
    ASSERT_TRUE(shown(ad, "HouseAd"));
    EXPECT_EQ(focusOn(ad), "HouseAdScreen.ClickSkip");
    const json earned = d.dump("earned.json");
    EXPECT_TRUE(fields(earned, "HouseAd", "HouseAdScreen")["rewardEarned"]);
    EXPECT_EQ(focusOn(earned), "HouseAdScreen.ClickClose");
    const json afterAd = d.dump("afterAd.json");
    EXPECT_FALSE(shown(afterAd, "HouseAd"));
    EXPECT_EQ(unlocked(afterAd), 5);

    const json picked = d.dump("picked.json");
    const int chosen = variables(picked)["quelAlien"];
    EXPECT_EQ(chosen / 12, 7);
    EXPECT_FALSE(variables(picked)["alienLocked"][chosen]);
    EXPECT_EQ(focusOn(d.dump("quitFocused.json")), "MenuControler.ClickQuit");
    const json back = d.dump("back.json");
    EXPECT_EQ(back["scene"], "GameScene");
    EXPECT_EQ(variables(back)["quelAlien"], chosen);
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysSessionTest, ::testing::Values(kKeyboard, kController),
                         [](const auto& info) { return std::string(info.param.name); });

json step(long frame, const char* action, const char* name) {
    return {{"frame", frame}, {action, name}};
}

// A launch on which the rating panel asks for stars.
constexpr const char* kRateDue = R"({"privacyPolicyAccepted": true, "rateCount": 2})";

// Wherever the focus stands, the back key keeps its rules: it quits from the first scene's
// panels, the start screen and the open options panel, and leaves the menu for the play scene.
TEST(KeysSessionTest, TheBackKeyKeepsItsRulesWhereverTheFocusStands) {
    const struct {
        const char* what;
        const char* save;  // none: the first launch
        std::vector<std::string> args;
        std::vector<std::pair<long, const char*>> moves;  // the focus's moves before the back key
        bool quits;
    } cases[] = {
        {"the privacy panel, on the policy button", nullptr, {}, {{5, "down"}}, true},
        {"the rating panel, on its second answer", kRateDue, {}, {{5, "down"}}, true},
        {"the start screen, on the row",
         kPolicyAccepted.c_str(),
         {},
         {{100, "up"}, {103, "right"}},
         true},
        {"the options panel, on its close button",
         kPolicyAccepted.c_str(),
         {},
         {{100, "up"}, {103, "confirm"}, {110, "up"}},
         true},
        {"the menu, on a card",
         kPolicyAccepted.c_str(),
         {"--scene", "MenuScene"},
         {{85, "down"}},
         false},
    };
    for (const Pad& pad : {kKeyboard, kController}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(pad.name) + ": " + c.what);
            Driver d;
            if (c.save) writeSave(d.dataDir(), c.save);
            std::vector<json> script;
            long last = 0;
            for (const auto& [frame, move] : c.moves) {
                const std::string name = move;
                const char* real = name == "up"      ? pad.up
                                   : name == "down"  ? pad.down
                                   : name == "right" ? pad.right
                                                     : pad.confirm;
                script.push_back(step(frame, pad.action, real));
                last = frame;
            }
            script.push_back({{"frame", last + 2}, {"dump", "focused.json"}});
            script.push_back(step(last + 3, pad.action, pad.back));
            script.push_back({{"frame", last + 150}, {"dump", "after.json"}});
            const RunResult r = d.run(script, c.args);
            ASSERT_EQ(r.status, 0) << r.output;
            ASSERT_NE(focusOn(d.dump("focused.json")), "");  // the ring was on a button
            EXPECT_EQ(!std::filesystem::exists(d.file("after.json")), c.quits);
            if (!c.quits) {
                EXPECT_EQ(d.dump("after.json")["scene"], "GameScene");
            }
        }
    }
}

// A player moving the focus over the start screen's buttons is no idle player: the attract run
// waits.
TEST(KeysSessionTest, MovingTheFocusKeepsTheAttractRunAway) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    std::vector<json> script;
    // Twenty-one seconds after the start screen came up, the last key six and a half ago.
    for (long f = 100; f <= 900; f += 400) {
        script.push_back(step(f, "key", f == 100 ? "up" : "tab"));
    }
    script.push_back({{"frame", 1290}, {"dump", "busy.json"}});
    const RunResult r = d.run(script, {"--attract", "--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json busy = d.dump("busy.json");
    EXPECT_FALSE(controler(busy)["gameStarted"]);
    EXPECT_FALSE(controler(busy)["attractRun"]);
    EXPECT_NE(focusOf(busy, "CanvasStart"), "(none)");
}

// The hints speak the device last used, switching back and forth; a touch or a click hides the
// ring until the next key.
TEST(KeysSessionTest, TheHintsSpeakTheDeviceLastUsed) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    // Above the plank and away from the buttons a press starts nothing.
    const json at = {{"x", 270}, {"y", 650}};
    auto with = [](json j, const json& more) {
        j.update(more);
        return j;
    };
    const RunResult r = d.run(
        {
            step(100, "key", "up"),
            {{"frame", 101}, {"dump", "keys.json"}},
            with({{"frame", 102}, {"touch", "down"}, {"id", 1}}, at),
            with({{"frame", 103}, {"touch", "up"}, {"id", 1}}, at),
            {{"frame", 104}, {"dump", "touch.json"}},
            step(105, "button", "dpup"),
            {{"frame", 106}, {"dump", "controller.json"}},
            with({{"frame", 107}, {"mouse", "down"}}, at),
            with({{"frame", 108}, {"mouse", "up"}}, at),
            {{"frame", 109}, {"dump", "mouse.json"}},
        },
        {"--screen", "540x1080"});
    ASSERT_EQ(r.status, 0) << r.output;
    const struct {
        const char* dump;
        const char* words;
        bool ring;
    } seen[] = {
        {"keys.json", "Press Enter to start", true},
        {"touch.json", "Swipe below the plank to start", false},
        {"controller.json", "Press A to start", true},
        {"mouse.json", "Click below the plank to start", false},
    };
    for (const auto& s : seen) {
        SCOPED_TRACE(s.dump);
        const json dump = d.dump(s.dump);
        EXPECT_FALSE(controler(dump)["gameStarted"]);
        EXPECT_EQ(textOf(dump, "CanvasStart/Caption"), s.words);
        EXPECT_EQ(shown(dump, "CanvasStart/FocusRing"), s.ring);
        EXPECT_EQ(focusOf(dump, "CanvasStart"), "GameControler.ClickOptionsButton");
    }
}

}  // namespace keys_session
}  // namespace
