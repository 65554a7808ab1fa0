// The small looks of a run: the squash of a landing and the fire contact's flash.

#include <gtest/gtest.h>

#include "Scripts/Game/DeathFlashScript.h"
#include "Scripts/Game/SquashScript.h"

TEST(JuiceTest, SquashGrowsWithTheLandingAndSpringsBackToNothing) {
    EXPECT_EQ(SquashScript::Depth(0.f), 0.f);
    EXPECT_EQ(SquashScript::Depth(SquashScript::kMinSpeed - 0.1f), 0.f);
    EXPECT_GT(SquashScript::Depth(40.f), SquashScript::Depth(SquashScript::kMinSpeed));
    EXPECT_EQ(SquashScript::Depth(1000.f), 0.25f);
    EXPECT_EQ(SquashScript::Spring(0.f), 1.f);
    // It overshoots once (stretched the other way), then dies out before the end.
    float least = 1.f;
    for (float t = 0.f; t < SquashScript::kDuration; t += 1.f / 60.f) {
        least = std::min(least, SquashScript::Spring(t));
    }
    EXPECT_LT(least, -0.05f);
    EXPECT_LT(std::abs(SquashScript::Spring(SquashScript::kDuration - 0.01f)), 0.05f);
    EXPECT_EQ(SquashScript::Spring(SquashScript::kDuration), 0.f);
}

TEST(JuiceTest, FlashIsBrightestOnTheContactFrameAndGoneAfterAFewFrames) {
    EXPECT_GT(DeathFlashScript::BurstAlpha(0), 0.9f);
    EXPECT_GT(DeathFlashScript::ScreenAlpha(0), 0.3f);
    for (int k = 1; k < DeathFlashScript::kFrames; ++k) {
        EXPECT_LT(DeathFlashScript::BurstAlpha(k), DeathFlashScript::BurstAlpha(k - 1));
        EXPECT_LE(DeathFlashScript::ScreenAlpha(k), DeathFlashScript::ScreenAlpha(k - 1));
    }
    EXPECT_EQ(DeathFlashScript::BurstAlpha(DeathFlashScript::kFrames), 0.f);
    EXPECT_EQ(DeathFlashScript::ScreenAlpha(DeathFlashScript::kFrames), 0.f);
}
