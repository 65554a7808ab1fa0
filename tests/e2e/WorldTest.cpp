// The alien and its world through the real program: the roster's contact sheet, the selected
// alien's looks and blink in the play scene, the star field by screen shape, and a run that
// ends in fire with its burnt look and camera drop.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {
using nlohmann::json;

const std::string kAlien = "Plateforme/Alien";

std::string dumpName(int frame) {
    return "d" + std::to_string(frame) + ".json";
}

void expectRgb(const json& color, float r, float g, float b) {
    ASSERT_TRUE(color.is_array());
    EXPECT_NEAR(color[0].get<float>(), r, 1e-4f);
    EXPECT_NEAR(color[1].get<float>(), g, 1e-4f);
    EXPECT_NEAR(color[2].get<float>(), b, 1e-4f);
}

TEST(WorldTest, RosterSheetShowsAllNinetySixInTheirTints) {
    Driver d;
    const RunResult r = d.run(
        {{{"frame", 2}, {"dump", "roster.json"}}, {{"frame", 2}, {"screenshot", "roster.png"}}},
        {"--scene", "AlienRoster", "--frames", "2"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(std::filesystem::file_size(d.file("roster.png")), 10000u);
    const json s = d.dump("roster.json");
    EXPECT_EQ(s["scene"], "AlienRoster");
    EXPECT_FALSE(logHas(s, "warning", ""));  // every picture found
    struct Cell {
        int quel;
        const char* shape;
        float r, g, b;
    } cells[] = {{0, "0", 0.6f, 0.843137f, 0.043137f},
                 {30, "6", 1.f, 0.788235f, 0.054902f},
                 {47, "23", 1.f, 0.788235f, 0.054902f},
                 {50, "2", 0.368627f, 0.682353f, 1.f},
                 {95, "23", 1.f, 0.509804f, 0.666667f}};
    for (const Cell& c : cells) {
        const std::string cell = "Roster/Alien" + std::to_string(c.quel);
        EXPECT_EQ(object(s, cell + "/Body")["sprite"], std::string("Alien") + c.shape) << c.quel;
        expectRgb(object(s, cell + "/Body")["color"], c.r, c.g, c.b);
        EXPECT_EQ(object(s, cell + "/Eyes")["sprite"], std::string("Eyes") + c.shape + "-Centre");
        EXPECT_EQ(object(s, cell + "/Index")["text"], std::to_string(c.quel));
    }
    EXPECT_TRUE(object(s, "Roster/Alien96").is_null());
    // The catalogue the sheet came from lists all 168 pictures by name.
    const json catalogue = fields(s, "AliensSprites", "AliensSprites");
    EXPECT_EQ(catalogue["sprites"].size(), 168u);
    EXPECT_EQ(catalogue["spritesSheet"]["Eyes23-Droite"], "Eyes23-Droite");
}

TEST(WorldTest, AlienThirtyRidesInShapeSixAndBlinksAfterOneSecond) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(31), 30));  // aliens 0 to 30, 30 picked
    std::vector<json> script;
    for (int f = 1; f <= 3; ++f) script.push_back({{"frame", f}, {"dump", dumpName(f)}});
    for (int f = 56; f <= 76; ++f) script.push_back({{"frame", f}, {"dump", dumpName(f)}});
    const RunResult r = d.run(script, {"--screen", "900x1600"});
    ASSERT_EQ(r.status, 0) << r.output;

    // The dump taken before the play scene's first frame tells when the scene started.
    int sceneStart = -1;
    for (int f = 1; f <= 3 && sceneStart < 0; ++f) {
        const json s = d.dump(dumpName(f));
        if (s["scene"] == "GameScene") sceneStart = s["frame"];
    }
    ASSERT_GE(sceneStart, 0);

    const json first = d.dump(dumpName(56));
    EXPECT_EQ(object(first, kAlien + "/Body")["sprite"], "Alien6");
    expectRgb(object(first, kAlien + "/Body")["color"], 1.f, 0.788235f, 0.054902f);
    expectRgb(object(first, kAlien + "/Paupieres")["color"], 1.f, 0.788235f, 0.054902f);
    EXPECT_EQ(object(first, kAlien + "/Eyes")["sprite"], "Eyes6-Centre");
    expectRgb(object(first, kAlien + "/Eyes")["color"], 1.f, 1.f, 1.f);
    EXPECT_EQ(object(first, "Stars")["active"], true);  // 9:16 is wider than the playfield

    // The eyelids, frame by frame: hidden, then A, B, C, B, A, then hidden again.
    std::vector<std::string> phases;
    int blinkStart = -1;
    for (int f = 56; f <= 76; ++f) {
        const json s = d.dump(dumpName(f));
        const json& lids = object(s, kAlien + "/Paupieres");
        const std::string shown =
            lids["active"] ? lids["sprite"].get<std::string>().substr(10) : std::string();
        if (phases.empty() || phases.back() != shown) {
            phases.push_back(shown);
            if (shown == "-A" && blinkStart < 0) blinkStart = s["frame"].get<int>() - sceneStart;
        }
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"", "-A", "-B", "-C", "-B", "-A", ""}));
    EXPECT_NEAR(blinkStart, 60, 1);  // one second of frames
}

TEST(WorldTest, StarsHideOnATallScreenAndTheBandsFollowItsEdges) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    const RunResult r = d.run({{{"frame", 40}, {"dump", "tall.json"}}}, {"--screen", "900x1950"});
    ASSERT_EQ(r.status, 0) << r.output;
    const json s = d.dump("tall.json");
    EXPECT_EQ(object(s, "Stars")["active"], false);
    EXPECT_NEAR(object(s, "Main Camera/Degrade/DegradeHaut")["position"][1].get<float>(), 52.75f,
                1e-4f);
    EXPECT_NEAR(object(s, "Main Camera/Degrade/DegradeBas")["position"][1].get<float>(), -52.75f,
                1e-4f);
}

bool over(const json& dump) {
    return fields(dump, "GameControler", "GameControler")["gameOver"];
}
float cameraY(const json& dump) {
    return object(dump, "Main Camera")["position"][1];
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(WorldTest, SteeredToAnEndTheAlienLooksBackAtMostEveryHalfSecond) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(31), 30));  // aliens 0 to 30, 30 picked
    // Tilt the plank left, let the alien rest on the left barrier, then tilt it all the way right.
    std::vector<json> script = {
        {{"frame", 60}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 300}}};
    for (int i = 1; i <= 10; ++i) {
        script.push_back(
            {{"frame", 60 + i}, {"touch", "move"}, {"id", 0}, {"x", 540 - 15 * i}, {"y", 300}});
    }
    script.push_back({{"frame", 75}, {"touch", "up"}, {"id", 0}, {"x", 390}, {"y", 300}});
    script.push_back({{"frame", 150}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 300}});
    for (int i = 1; i <= 20; ++i) {
        script.push_back(
            {{"frame", 150 + i}, {"touch", "move"}, {"id", 0}, {"x", 540 + 15 * i}, {"y", 300}});
    }
    script.push_back({{"frame", 175}, {"touch", "up"}, {"id", 0}, {"x", 840}, {"y", 300}});
    // Frame by frame while it slides left, and while it comes back and slides right.
    std::vector<int> frames;
    for (int f = 80; f <= 100; ++f) frames.push_back(f);
    for (int f = 175; f <= 235; ++f) frames.push_back(f);
    for (int f : frames) script.push_back({{"frame", f}, {"dump", dumpName(f)}});
    const RunResult r = d.run(script, {"--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.output;

    struct Look {
        int frame;
        float x;
        std::string eyes;
    };
    std::vector<Look> looks;
    for (int f : frames) {
        const json s = d.dump(dumpName(f));
        ASSERT_FALSE(over(s)) << f;
        looks.push_back({f, object(s, kAlien)["position"][0].get<float>(),
                         object(s, kAlien + "/Eyes")["sprite"].get<std::string>()});
    }
    // Resting left of -9 long after the last change, the alien looks right at once; back in the
    // middle it looks ahead; at the right end it looks left, but only 0.5 s after looking ahead.
    int left = -1, centre = -1, rightEnd = -1, gauche = -1;
    for (const Look& l : looks) {
        if (left < 0 && l.x < -9.f) {
            left = l.frame;
            EXPECT_TRUE(endsWith(l.eyes, "-Droite")) << l.frame;
        }
        if (left > 0 && centre < 0 && endsWith(l.eyes, "-Centre")) centre = l.frame;
        if (centre > 0 && rightEnd < 0 && l.x > 9.f) rightEnd = l.frame;
        if (centre > 0 && gauche < 0 && endsWith(l.eyes, "-Gauche")) gauche = l.frame;
    }
    ASSERT_GT(left, 0);
    ASSERT_GT(centre, left);
    ASSERT_GT(rightEnd, centre);
    ASSERT_GT(gauche, rightEnd);
    EXPECT_GE(gauche - centre, 30);
    EXPECT_LE(gauche - centre, 31);
    EXPECT_EQ(looks.back().eyes, "Eyes6-Gauche");
}

// A run started with one touch and never steered: the alien stays in the middle of the plank
// until fire reaches its lanes.
std::vector<json> unsteeredRun() {
    return {{{"frame", 60}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 300}},
            {{"frame", 64}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 300}}};
}

TEST(WorldTest, FireBurnsTheAlienAndDropsTheCameraForTwentyEightFrames) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(31), 30));  // aliens 0 to 30, 30 picked
    const std::vector<std::string> args = {"--seed", "7"};
    auto runWithDumps = [&](int from, int to, int step, int extra) {
        std::vector<json> script = unsteeredRun();
        for (int f = from; f <= to; f += step) {
            script.push_back({{"frame", f}, {"dump", dumpName(f)}});
        }
        if (extra > 0) script.push_back({{"frame", extra}, {"dump", dumpName(extra)}});
        return d.run(script, args);
    };

    // Coarsely first, then frame by frame around the fire contact and the camera's way back.
    ASSERT_EQ(runWithDumps(100, 1500, 50, 0).status, 0);
    int coarse = -1;
    for (int f = 100; f <= 1500 && coarse < 0; f += 50) {
        if (over(d.dump(dumpName(f)))) coarse = f;
    }
    ASSERT_GT(coarse, 0) << "the unsteered run never ended";
    const int later = coarse + 150;
    ASSERT_EQ(runWithDumps(coarse - 50, coarse + 30, 1, later).status, 0);
    int fire = -1;  // the frame of the contact: the dump of the next frame shows the run over
    for (int f = coarse - 50; f <= coarse && fire < 0; ++f) {
        if (over(d.dump(dumpName(f)))) fire = f - 1;
    }
    ASSERT_GT(fire, coarse - 50);

    const json burnt = d.dump(dumpName(fire + 1));
    EXPECT_EQ(cameraY(d.dump(dumpName(fire))), 0.f);
    EXPECT_EQ(cameraY(burnt), -4.f);
    EXPECT_LT(cameraY(d.dump(dumpName(fire + 28))), 0.f);
    EXPECT_EQ(object(d.dump(dumpName(fire + 29)), "Main Camera")["position"],
              json::array({0.f, 0.f, -10.f}));

    expectRgb(object(burnt, kAlien + "/Body")["color"], 0.f, 0.f, 0.f);
    expectRgb(object(burnt, kAlien + "/Paupieres")["color"], 0.f, 0.f, 0.f);
    EXPECT_EQ(object(burnt, kAlien + "/Eyes")["sprite"], "Eyes6-Centre");
    const json& smoke = object(burnt, kAlien + "/Smoke");
    EXPECT_EQ(smoke["active"], true);
    const json& alien = object(burnt, kAlien);
    EXPECT_NEAR(smoke["position"][0].get<float>(), alien["position"][0].get<float>(), 1e-3f);
    EXPECT_NEAR(smoke["position"][1].get<float>(), alien["position"][1].get<float>() + 13.f, 1e-3f);

    // Long after, the alien still smokes, looks ahead and has not moved.
    const json after = d.dump(dumpName(later));
    EXPECT_EQ(object(after, kAlien + "/Eyes")["sprite"], "Eyes6-Centre");
    EXPECT_EQ(object(after, kAlien + "/Smoke")["active"], true);
    expectRgb(object(after, kAlien + "/Body")["color"], 0.f, 0.f, 0.f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(object(after, kAlien)["position"][i].get<float>(),
                    alien["position"][i].get<float>(), 1e-4f);
    }
}

}  // namespace
