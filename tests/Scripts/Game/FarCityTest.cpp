// The far city on the crater's walls in the real play scene: still on the start screen and in a
// pause, and during a run moving down slower than the floors, within one repeat of its picture.

#include <gtest/gtest.h>

#include <cmath>

#include "GameWorld.h"
#include "Scripts/Game/FarCityScript.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelsScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

TEST(FarCityTest, TheWallsStayStillOutOfARunAndGoSlowerThanTheFloorsDuringIt) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    w.scene().find("Plateforme/Alien/Contact")->setActive(false);  // a run that goes on
    engine::GameObject& wall = *w.scene().find("FarCity/Droite");
    const auto& levels = *w.scene().find("Levels")->getComponent<LevelsScript>();
    auto y = [](engine::GameObject& o) { return o.transform().position().y; };
    const float rest = y(wall);
    w.frames(60);
    EXPECT_EQ(y(wall), rest);

    GameControler::instance->StartGame();
    w.frames(60);  // the floors reach their full speed
    const float wall0 = y(wall);
    w.frames(6);
    const float wallSpeed = (wall0 - y(wall)) / 0.1f;
    EXPECT_NEAR(wallSpeed, FarCityScript::kSpeed, 1e-2f);
    EXPECT_GT(fieldsOf(levels)["speed"].get<float>(), 4.f * wallSpeed);
    // However long the run, the walls keep within a repeat of where they stood.
    w.frames(600);
    EXPECT_LE(rest - y(wall), 16.f + 1e-3f);
    EXPECT_GE(rest - y(wall), 0.f);

    GameControler::instance->StartPause();
    const float paused = y(wall);
    w.frames(30);
    EXPECT_EQ(y(wall), paused);
}

}  // namespace
