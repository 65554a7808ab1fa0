// When a run counts as a new best, and the ribbon's pop.

#include <gtest/gtest.h>

#include "Scripts/Game/GameOverBestScript.h"

TEST(GameOverBestScriptTest, NewBestOnlyWhenTheRunBeatTheBestItStartedWith) {
    struct Case {
        int score, before, now;
        bool newBest;
    };
    const Case cases[] = {
        {12, 8, 12, true},   // beaten: the best rose to the run's score
        {8, 8, 8, false},    // matched only
        {0, 0, 0, false},    // a first run without a point
        {12, 8, 30, false},  // a higher best arrived from the leaderboard meanwhile
        {30, 8, 30, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverBestScript::IsNewBest(c.score, c.before, c.now), c.newBest)
            << c.score << " " << c.before << " " << c.now;
    }
}

TEST(GameOverBestScriptTest, RibbonWaitsForTheTitleThenOvershootsAndSettles) {
    EXPECT_EQ(GameOverBestScript::RibbonScale(0.f), 0.f);
    EXPECT_EQ(GameOverBestScript::RibbonScale(0.35f), 0.f);
    float peak = 0.f;
    for (float t = 0.35f; t < 0.65f; t += 1.f / 60.f) {
        peak = std::max(peak, GameOverBestScript::RibbonScale(t));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_EQ(GameOverBestScript::RibbonScale(0.65f), 1.f);
    EXPECT_EQ(GameOverBestScript::RibbonScale(5.f), 1.f);
}
