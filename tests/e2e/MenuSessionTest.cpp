// The menu through the real program: from the start screen's characters button to the menu on
// the selected alien's page, a swipe with a finger and one with the mouse, a tap on an unlocked
// card, and the quit button back to the play scene, which shows the alien picked; a relaunch
// keeps it. A finger lifted from the strip as the menu leaves is let go. A second visit shows its
// ads through the ads object kept from the first.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

// 1080 x 2160 shows 63 x 126 units: 2160 / 126 pixels a unit, origin at the bottom-left.
constexpr float kPixelsPerUnit = 2160.f / 126.f;
float px(float x) {
    return (x + 31.5f) * kPixelsPerUnit;
}
float py(float y) {
    return (y + 63.f) * kPixelsPerUnit;
}

// A drag through the middle of the carousel band (y = 6) by dx units, half a unit a frame.
void swipe(std::vector<json>& script, const char* kind, int frame, float dx) {
    const std::string device = kind;
    const bool mouse = device == "mouse";
    auto at = [&](int f, const char* phase, float x) {
        json j = {{"frame", f}, {device, phase}, {"x", px(x)}, {"y", py(6.f)}};
        if (!mouse) j["id"] = 0;
        script.push_back(j);
    };
    const int steps = static_cast<int>(std::abs(dx) * 2.f);
    at(frame, "down", 0.f);
    for (int i = 1; i <= steps; ++i) at(frame + i, "move", dx * static_cast<float>(i) / steps);
    at(frame + steps + 1, "up", dx);
}

json carousel(const json& dump) {
    return fields(dump, "CanvasCarrousel/Cartes", "CarrouselScript");
}
json state(const json& dump) {
    return fields(dump, "Variables", "Variables");
}
std::string bodySprite(const json& dump) {
    return object(dump, "Plateforme/Alien/Body")["sprite"].get<std::string>();
}

TEST(MenuSessionTest, PickAnAlienInTheMenuAndPlayWithIt) {
    Driver d;
    const std::string save = savePath(d.dataDir());
    writeSave(d.dataDir(), aliensSave({0, 29, 30}, 30));

    std::vector<json> script = {{{"frame", 80}, {"tap", "GameControler.ClickButtonCharacters"}},
                                {{"frame", 200}, {"dump", "menu.json"}}};
    swipe(script, "touch", 210, -30.f);
    script.push_back({{"frame", 340}, {"dump", "finger.json"}});
    swipe(script, "mouse", 350, 30.f);
    script.push_back({{"frame", 480}, {"dump", "mouse.json"}});
    script.push_back({{"frame", 490}, {"tap", "GestionCartesScript.ClickCarteAlien(29)"}});
    script.push_back({{"frame", 495}, {"dump", "picked.json"}});
    script.push_back({{"frame", 500}, {"tap", "MenuControler.ClickQuit"}});
    script.push_back({{"frame", 640}, {"dump", "back.json"}});
    const RunResult r = d.run(script, {"--screen", "1080x2160", "--dpi", "420"});
    ASSERT_EQ(r.status, 0) << r.output;

    // The menu opens on the page of alien 30 (page 2), 92 units left.
    const json menu = d.dump("menu.json");
    ASSERT_EQ(menu["scene"], "MenuScene");
    EXPECT_EQ(carousel(menu)["quellePageActive"], 2);
    EXPECT_FLOAT_EQ(
        object(menu, "CanvasCarrousel/Cartes/BaseCarrousel")["position"][0].get<float>(), -92.f);
    EXPECT_EQ(fields(menu, "MenuControler", "MenuControler")["ready"], true);

    // A finger swipe to the left turns to page 3, the mouse swipe back to page 2.
    EXPECT_EQ(carousel(d.dump("finger.json"))["quellePageActive"], 3);
    const json mouse = d.dump("mouse.json");
    EXPECT_EQ(carousel(mouse)["quellePageActive"], 2);
    EXPECT_NEAR(object(mouse, "CanvasCarrousel/Cartes/BaseCarrousel")["position"][0].get<float>(),
                -92.f, 0.1f);

    // The tap selects alien 29 and saves it at once.
    EXPECT_EQ(state(d.dump("picked.json"))["quelAlien"], 29);
    EXPECT_EQ(json::parse(engine::files::read(save).value())["quelAlien"], 29);

    // Back in the play scene the alien is 29: shape 5 in the second colour.
    const json back = d.dump("back.json");
    ASSERT_EQ(back["scene"], "GameScene");
    EXPECT_EQ(bodySprite(back), "Alien5");
    EXPECT_EQ(object(back, "Plateforme/Alien/Body")["color"], state(back)["alienColor"][1]);

    // And a relaunch keeps it.
    const RunResult again =
        d.run({{{"frame", 60}, {"dump", "relaunch.json"}}}, {"--screen", "1080x2160"});
    ASSERT_EQ(again.status, 0) << again.output;
    const json relaunch = d.dump("relaunch.json");
    EXPECT_EQ(state(relaunch)["quelAlien"], 29);
    EXPECT_EQ(bodySprite(relaunch), "Alien5");
}

TEST(MenuSessionTest, AFingerLiftedFromTheCarouselAsTheMenuLeavesIsGoneAndFlicksNothing) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    std::vector<json> script = {{{"frame", 80}, {"tap", "GameControler.ClickButtonCharacters"}},
                                {{"frame", 200}, {"dump", "menu.json"}}};
    // Finger 0 drags the strip fast to the left, the quit button is tapped, and it lifts.
    auto at = [&](int f, const char* phase, float x) {
        script.push_back({{"frame", f}, {"touch", phase}, {"id", 0}, {"x", px(x)}, {"y", py(6.f)}});
    };
    at(210, "down", 0.f);
    at(211, "move", -10.f);
    script.push_back({{"frame", 212}, {"tap", "MenuControler.ClickQuit"}});
    at(216, "up", -10.f);
    script.push_back({{"frame", 220}, {"dump", "leaving.json"}});
    const RunResult r = d.run(script, {"--screen", "1080x2160"});
    ASSERT_EQ(r.status, 0) << r.output;

    const json leaving = d.dump("leaving.json");
    ASSERT_EQ(leaving["scene"], "MenuScene");
    EXPECT_EQ(fields(leaving, "MenuControler", "MenuControler")["ready"], false);
    EXPECT_EQ(carousel(leaving)["fingerId"], json::array());
    EXPECT_EQ(carousel(leaving)["quellePageActive"],
              carousel(d.dump("menu.json"))["quellePageActive"]);
}

TEST(MenuSessionTest, ASecondVisitDumpsCleanlyAndTheKeptAdsServeItsGrid) {
    Driver d;
    writeSave(d.dataDir(), aliensSave(firstAliens(4)));  // the free ones used

    const RunResult r = d.run({{{"frame", 80}, {"tap", "GameControler.ClickButtonCharacters"}},
                               {{"frame", 250}, {"tap", "MenuControler.ClickQuit"}},
                               {{"frame", 420}, {"tap", "GameControler.ClickButtonCharacters"}},
                               {{"frame", 590}, {"dump", "second.json"}},
                               {{"frame", 600}, {"tap", "GestionCartesScript.ClickUnlock"}},
                               {{"frame", 605}, {"dump", "ad.json"}}});
    ASSERT_EQ(r.status, 0) << r.output;

    const json second = d.dump("second.json");
    ASSERT_EQ(second["scene"], "MenuScene");
    // The visit's own ads object removed itself for the one kept from the first visit.
    EXPECT_TRUE(
        fields(second, "CanvasCarrousel/Cartes", "GestionCartesScript")["adsHolder"].is_null());
    int ads = 0;
    for (const auto& o : second["objects"]) {
        for (const auto& b : o["behaviours"]) ads += b["type"] == "AdsScript";
    }
    EXPECT_EQ(ads, 1);
    EXPECT_TRUE(object(d.dump("ad.json"), "HouseAd")["active"]);
}

}  // namespace
