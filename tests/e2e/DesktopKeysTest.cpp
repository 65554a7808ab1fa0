// A run played on the keyboard through the real program: the left arrow starts it and tilts the
// plank fifteen degrees a press up to its bound, Escape pauses and Confirm (Space, Enter) ends
// the pause, and once the run is over Confirm is the restart button.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"

namespace {
using nlohmann::json;

const json& controler(const json& dump) {
    return fields(dump, "GameControler", "GameControler");
}
float target(const json& dump) {
    return fields(dump, "Plateforme", "PlateformeScript")["rotation"].get<float>();
}

TEST(DesktopKeysTest, ArrowsStartAndSteerConfirmResumesAndRestarts) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    auto key = [](int frame, const char* name) { return json{{"frame", frame}, {"key", name}}; };
    auto dump = [](int frame, const char* name) { return json{{"frame", frame}, {"dump", name}}; };
    const RunResult r = d.run(
        {
            dump(89, "ready.json"),
            key(90, "left"),
            dump(91, "first.json"),
            key(91, "left"),
            dump(93, "second.json"),
            key(94, "left"),
            key(95, "left"),
            key(95, "right"),
            key(96, "left"),
            dump(98, "bound.json"),
            key(110, "back"),
            dump(112, "paused.json"),
            key(113, "confirm"),
            dump(115, "resumed.json"),
            dump(700, "over.json"),
            key(700, "confirm"),
            dump(702, "restart.json"),
        },
        {"--screen", "1080x1920", "--dpi", "160", "--seed", "7", "--frames", "702"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json ready = d.dump("ready.json");
    ASSERT_TRUE(controler(ready)["gameCanStart"]);
    ASSERT_FALSE(controler(ready)["gameStarted"]);
    const json first = d.dump("first.json");
    EXPECT_TRUE(controler(first)["gameStarted"]);
    EXPECT_NEAR(target(first), 15.f, 1e-3f);
    EXPECT_NEAR(target(d.dump("second.json")), 30.f, 1e-3f);
    EXPECT_NEAR(target(d.dump("bound.json")), 45.f, 1e-3f);

    EXPECT_TRUE(controler(d.dump("paused.json"))["gamePaused"]);
    EXPECT_FALSE(controler(d.dump("resumed.json"))["gamePaused"]);

    // Resting against the left barrier, the alien meets the fire of the leftmost lane.
    const json over = d.dump("over.json");
    ASSERT_TRUE(controler(over)["gameOver"]);
    ASSERT_NE(fields(over, "CanvasGameOver", "CanvasGameOverScript")["mouvMain"], "");
    ASSERT_FALSE(controler(over)["gameRestart"]);
    EXPECT_TRUE(controler(d.dump("restart.json"))["gameRestart"]);
}

}  // namespace
