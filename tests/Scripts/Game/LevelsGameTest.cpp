// The floors in the real play scene: how many level objects and where they start, for two
// screen heights, and the points scored as they scroll.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/General/ObjectPooler.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"

namespace {

LevelsScript& levelsOf(GameWorld& w) {
    return *w.scene().findByName("Levels")->getComponent<LevelsScript>();
}

TEST(LevelsGameTest, LevelObjectsFillTheScreenHeightPlusFive) {
    struct Case {
        int width, height;
        float gameHeight;
        int objects;
        float lowestY;
    };
    for (const Case c : {Case{1080, 2160, 126.f, 12, -54.f}, Case{900, 2100, 147.f, 13, -64.5f}}) {
        SCOPED_TRACE(c.gameHeight);
        GameWorldOptions o;
        o.width = c.width;
        o.height = c.height;
        GameWorld w(o);
        ASSERT_TRUE(w.openPlayScene());
        ASSERT_FLOAT_EQ(Variables::instance->GetGameHeight(), c.gameHeight);
        LevelsScript& l = levelsOf(w);
        ASSERT_EQ(l.combienLevels, c.objects);
        ASSERT_EQ(l.gameObjectsLevels.size(), static_cast<size_t>(c.objects));
        EXPECT_EQ(l.etage, c.objects);
        // Every level object came from the pool, which had filled first and never grew.
        ASSERT_NE(ObjectPooler::instance, nullptr);
        EXPECT_EQ(ObjectPooler::instance->pooledObjects, l.gameObjectsLevels);
        for (int i = 0; i < c.objects; ++i) {
            const engine::GameObject& level = *l.gameObjectsLevels[static_cast<size_t>(i)];
            EXPECT_TRUE(level.activeSelf());
            EXPECT_EQ(level.tag(), "Level");
            const engine::Vec3 p = level.transform().position();
            EXPECT_FLOAT_EQ(p.x, 0.f);
            EXPECT_FLOAT_EQ(p.y, c.lowestY + 18.f * static_cast<float>(i));
        }
        EXPECT_FLOAT_EQ(l.levelPosY, c.lowestY + 18.f * static_cast<float>(c.objects - 1));
    }
}

// Distance scrolled after n frames of a run: the speed grows by one unit per second each frame
// up to 33.
float travelled(int frames) {
    float d = 0.f;
    for (int k = 1; k <= frames; ++k) d += static_cast<float>(std::min(k, 33)) / 60.f;
    return d;
}

TEST(LevelsGameTest, FloorsScrollOnlyDuringARunAndEachOneLeavingScoresAPoint) {
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    LevelsScript& l = levelsOf(w);
    w.frames(30);
    EXPECT_EQ(l.speed, 0.f);
    EXPECT_FLOAT_EQ(l.gameObjectsLevels[0]->transform().position().y, -54.f);

    GameControler::instance->StartGame();
    std::vector<int> pointFrames;
    int score = 0;
    for (int n = 1; n <= 170; ++n) {
        w.frames(1);
        ASSERT_FALSE(GameControler::instance->IsGameOver());
        ASSERT_EQ(l.speed, static_cast<float>(std::min(n, 33))) << n;
        // Floor j leaves, and scores, once it is below y = -81: after 27 + 18 (j - 1) units.
        const int expected = static_cast<int>(std::max(0.f, (travelled(n) - 27.f) / 18.f + 1.f));
        ASSERT_EQ(Variables::instance->GetScore(), expected) << "frame " << n;
        ASSERT_EQ(l.etage, 12 + expected);
        if (expected > score) pointFrames.push_back(n);
        score = expected;
        for (const engine::GameObject* level : l.gameObjectsLevels) {
            ASSERT_GE(level->transform().position().y, -81.f);
        }
    }
    // The first point about a second after the start, then one every 18/33 s at full speed.
    ASSERT_EQ(pointFrames.size(), 4u);
    EXPECT_EQ(pointFrames[0], 66);
    for (size_t i = 1; i < pointFrames.size(); ++i) {
        const int gap = pointFrames[i] - pointFrames[i - 1];
        EXPECT_TRUE(gap == 32 || gap == 33) << gap;
    }
    // The floor that left first is now the highest, 18 above the one that was highest.
    EXPECT_NEAR(l.gameObjectsLevels[0]->transform().position().y,
                l.gameObjectsLevels[11]->transform().position().y + 18.f, 1e-3f);

    GameControler::instance->StartPause();
    const float y = l.gameObjectsLevels[5]->transform().position().y;
    w.frames(20);
    EXPECT_EQ(l.gameObjectsLevels[5]->transform().position().y, y);
    GameControler::instance->EndPause();
    w.frames(1);
    EXPECT_NEAR(l.gameObjectsLevels[5]->transform().position().y, y - 33.f / 60.f, 1e-3f);
}

}  // namespace
