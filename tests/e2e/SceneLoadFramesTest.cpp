// The first frame that shows each scene load (launch, restart, the menu and back): every
// behaviour of the new scene has started, the curtain is closed over it, and that frame's
// picture is the closed curtain, the same as the frame after it.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

struct Load {
    const char* what;
    int frame;  // the first frame after it
    const char* scene;
    const char* curtain;
};

// Seed 7 at 9:16: an unsteered run ends in fire before frame 400, the back key restarts it,
// then the characters button opens the menu and its quit button goes back to play.
constexpr Load kLoads[] = {
    {"launch", 2, "GameScene", "CanvasTransition"},
    {"restart", 414, "GameScene", "CanvasTransition"},
    {"menu", 574, "MenuScene", "CanvasTransitionMenu"},
    {"back to play", 774, "GameScene", "CanvasTransition"},
};

std::string name(const Load& l, const char* kind, int after) {
    return std::string(l.scene) + std::to_string(l.frame + after) + kind;
}

TEST(SceneLoadFramesTest, TheFirstFrameOfEveryLoadIsTheClosedCurtainOverAStartedScene) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    std::vector<json> script = {
        {{"frame", 70}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 350}},
        {{"frame", 72}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 350}},
        {{"frame", 401}, {"key", "back"}},
        {{"frame", 560}, {"tap", "GameControler.ClickButtonCharacters"}},
        {{"frame", 760}, {"tap", "MenuControler.ClickQuit"}},
    };
    for (const Load& l : kLoads) {
        script.push_back({{"frame", l.frame - 1}, {"dump", name(l, ".json", -1)}});
        script.push_back({{"frame", l.frame}, {"dump", name(l, ".json", 0)}});
        script.push_back({{"frame", l.frame}, {"screenshot", name(l, ".png", 0)}});
        script.push_back({{"frame", l.frame + 1}, {"screenshot", name(l, ".png", 1)}});
    }
    std::stable_sort(script.begin(), script.end(),
                     [](const json& a, const json& b) { return a["frame"] < b["frame"]; });
    const RunResult r = d.run(script, {"--seed", "7", "--screen", "1080x1920", "--dpi", "420"});
    ASSERT_EQ(r.status, 0) << r.output;

    for (const Load& l : kLoads) {
        SCOPED_TRACE(l.what);
        const json before = d.dump(name(l, ".json", -1));
        const json first = d.dump(name(l, ".json", 0));
        // That frame is the first after the load.
        ASSERT_EQ(first["loads"].get<int>(), before["loads"].get<int>() + 1);
        EXPECT_EQ(first["scene"], l.scene);
        for (const json& o : first["objects"]) {
            if (!o["active"].get<bool>()) continue;
            for (const json& b : o["behaviours"]) {
                EXPECT_TRUE(b["started"].get<bool>()) << o["path"] << " " << b["type"];
            }
        }
        const json& curtain = fields(first, l.curtain, l.curtain + std::string("Script"));
        EXPECT_EQ(curtain["transition"], "open");
        EXPECT_EQ(curtain["temporisation"], 0);
        for (const char* half : {"imageLeft", "imageRight"}) {
            ASSERT_TRUE(curtain[half].is_string()) << half;
            EXPECT_EQ(object(first, curtain[half].get<std::string>())["active"], true) << half;
        }
        // The curtain stays shut for its first frames: nothing else shows in either.
        const auto shot = engine::files::read(d.file(name(l, ".png", 0)));
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot, engine::files::read(d.file(name(l, ".png", 1))));
    }
}

}  // namespace
