// Steering the platform through the real program: a finger (or the mouse) on the band below the
// plank starts the run, half an inch of travel to the left asks for 30 degrees, a second half
// inch stops at 45, the alien slides to the low end and rests there without a tremble, until
// the floors' fire reaches it; the finger lifted after the game over is let go.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {
using nlohmann::json;

// 1080 x 1920 at 160 dpi: the view is 126 high, 15.24 pixels per unit; y = -40 (below the
// platform at -20) is 350 pixels up. Half an inch is 80 pixels.
constexpr int kDownX = 540;
constexpr int kDownY = 350;

const json& platformFields(const json& dump) {
    return fields(dump, "Plateforme", "PlateformeScript");
}

float jointTranslation(const json& dump) {
    for (const auto& c : object(dump, "Plateforme/Alien")["components"]) {
        if (c["type"] == "SliderJoint2D") return c["fields"]["jointTranslation"].get<float>();
    }
    return NAN;
}

TEST(PlatformSteeringTest, HalfAnInchLeftTiltsThirtyThenFortyFiveAndTheAlienRestsAtTheLowEnd) {
    struct Case {
        const char* name;
        const char* device;  // "touch" or "mouse"
    };
    for (Case c : {Case{"finger", "touch"}, Case{"mouse", "mouse"}}) {
        SCOPED_TRACE(c.name);
        Driver d;
        writeSave(d.dataDir(), kPolicyAccepted);
        auto event = [&](int frame, const char* kind, int x) {
            json e = {{"frame", frame}, {c.device, kind}, {"x", x}, {"y", kDownY}};
            if (std::string(c.device) == "touch") e["id"] = 0;
            return e;
        };
        std::vector<json> script = {{{"frame", 89}, {"dump", "ready.json"}},
                                    event(90, "down", kDownX)};
        for (int i = 1; i <= 4; ++i) script.push_back(event(90 + i, "move", kDownX - 20 * i));
        script.push_back({{"frame", 96}, {"dump", "half.json"}});
        for (int i = 1; i <= 2; ++i) script.push_back(event(96 + i, "move", kDownX - 80 - 40 * i));
        script.push_back({{"frame", 100}, {"dump", "full.json"}});
        for (int f : {200, 215, 230}) {
            script.push_back({{"frame", f}, {"dump", "rest" + std::to_string(f) + ".json"}});
        }
        script.push_back({{"frame", 600}, {"dump", "end.json"}});
        const RunResult r = d.run(
            script, {"--screen", "1080x1920", "--dpi", "160", "--seed", "7", "--frames", "600"});
        ASSERT_EQ(r.status, 0) << r.output;

        ASSERT_TRUE(fields(d.dump("ready.json"), "GameControler", "GameControler")["gameCanStart"]);
        const json half = d.dump("half.json");
        EXPECT_TRUE(fields(half, "GameControler", "GameControler")["gameStarted"]);
        EXPECT_NEAR(platformFields(half)["rotation"].get<float>(), 30.f, 1e-3f);
        EXPECT_NEAR(platformFields(d.dump("full.json"))["rotation"].get<float>(), 45.f, 1e-4f);

        // Left end down: the alien rests against the left barrier, in the leftmost lane.
        const json first = d.dump("rest200.json");
        const json& rest = object(first, "Plateforme/Alien")["position"];
        EXPECT_NEAR(object(first, "Plateforme/Axe")["rotation"].get<float>(), 45.f, 1e-3f);
        EXPECT_LT(rest[0].get<float>(), -15.75f);
        for (int f : {200, 215, 230}) {
            SCOPED_TRACE(f);
            const json dump = d.dump("rest" + std::to_string(f) + ".json");
            EXPECT_NEAR(jointTranslation(dump), -24.f, 0.06f);
            EXPECT_FALSE(fields(dump, "GameControler", "GameControler")["gameOver"]);
            const json& p = object(dump, "Plateforme/Alien")["position"];
            EXPECT_NEAR(p[0].get<float>(), rest[0].get<float>(), 1e-3f);
            EXPECT_NEAR(p[1].get<float>(), rest[1].get<float>(), 1e-3f);
        }

        // Sooner or later a flame of the leftmost lane comes down on it: it burns where it stood.
        const json end = d.dump("end.json");
        EXPECT_TRUE(fields(end, "GameControler", "GameControler")["gameOver"]);
        const json& p = object(end, "Plateforme/Alien")["position"];
        EXPECT_NEAR(p[0].get<float>(), rest[0].get<float>(), 1e-3f);
        EXPECT_TRUE(object(end, "Plateforme/Alien/Smoke")["active"]);
        for (const auto& comp : object(end, "Plateforme/Alien")["components"]) {
            if (comp["type"] == "Rigidbody2D") {
                EXPECT_EQ(comp["fields"]["bodyType"], "Static");
            }
        }
    }
}

TEST(PlatformSteeringTest, AFingerHeldIntoTheGameOverAndLiftedThereIsGone) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    auto touch = [](int frame, const char* phase, int x) {
        return json{{"frame", frame}, {"touch", phase}, {"id", 0}, {"x", x}, {"y", kDownY}};
    };
    // The first test's run: tilted to the left end until the fire there ends it.
    std::vector<json> script = {touch(90, "down", kDownX)};
    for (int i = 1; i <= 4; ++i) script.push_back(touch(90 + i, "move", kDownX - 20 * i));
    for (int i = 1; i <= 2; ++i) script.push_back(touch(96 + i, "move", kDownX - 80 - 40 * i));
    script.push_back({{"frame", 600}, {"dump", "over.json"}});
    script.push_back(touch(600, "up", kDownX - 160));
    script.push_back({{"frame", 603}, {"dump", "lifted.json"}});
    const RunResult r =
        d.run(script, {"--screen", "1080x1920", "--dpi", "160", "--seed", "7", "--frames", "603"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json over = d.dump("over.json");
    ASSERT_TRUE(fields(over, "GameControler", "GameControler")["gameOver"]);
    EXPECT_EQ(fields(over, "ControlButtons", "ControlButtonsScript")["fingerId"], json::array({0}));
    EXPECT_EQ(fields(d.dump("lifted.json"), "ControlButtons", "ControlButtonsScript")["fingerId"],
              json::array());
}

}  // namespace
