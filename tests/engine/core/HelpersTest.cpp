// Time, random draws, smoothing and eased steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

TEST(FrameClockTest, StepsFollowFrameTimeAndCapCatchUp) {
    engine::FrameClock clock(5);
    const float step = 1.f / 60.f;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(clock.advance(step, step), 1);
    EXPECT_EQ(clock.advance(step / 2, step), 0);
    EXPECT_EQ(clock.advance(step / 2, step), 1);
    EXPECT_EQ(clock.advance(1.f, step), 5);  // a stall slows the game rather than spiral
    EXPECT_LE(clock.accumulated(), step);
}

TEST(FrameClockTest, TenthOfASecondStaysSixFramesHoweverLongTheGameRuns) {
    // The check every 0.1 s animation makes, from launch, after 10 s and after 12 days.
    for (double start : {0.0, 10.0, 1.1e6}) {
        engine::Engine e(quietConfig());
        e.time().realtimeSinceStartup = e.time().time = start;
        double last = start;
        int steps = 0;
        for (int i = 0; i < 600; ++i) {
            e.frame(1.f / 60.f);
            const double now = e.time().realtimeSinceStartup;
            if (now - last < 0.1f) continue;
            last = now;
            ++steps;
        }
        EXPECT_EQ(steps, 100) << start;
        EXPECT_NEAR(e.time().time - start, 10.0, 1e-6) << start;
    }
}

TEST(RandomTest, IntegerRangeExcludesUpperFloatIncludesBoth) {
    engine::Random::seed(7);
    std::set<int> ints;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(engine::Random::Range(0, 4));
        const float f = engine::Random::Range(80.f, 121.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GE(lo, 80.f);
    EXPECT_LE(hi, 121.f);
    EXPECT_LT(lo, 80.1f);
    EXPECT_GT(hi, 120.9f);
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    engine::Random::seed(42);
    const int a = engine::Random::Range(0, 1000000);
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

// Known sequences, worked out by hand from mt19937's published output (seed 42 starts
// 1608637542, 3421126067, 4083286876, 787846414): a seed must replay these on every standard
// library, so a change of reduction or generator shows here.
TEST(RandomTest, SeededDrawsFollowKnownSequences) {
    engine::Random::seed(42);
    std::vector<std::uint32_t> tens;
    for (int i = 0; i < 8; ++i) tens.push_back(engine::Random::below(10));
    EXPECT_EQ(tens, (std::vector<std::uint32_t>{2, 7, 6, 4, 6, 5, 0, 4}));

    // Past the last whole multiple of the range a draw is thrown back: the second and third
    // outputs are too big for a range of 2^31 + 1.
    engine::Random::seed(42);
    std::vector<std::uint32_t> wide;
    for (int i = 0; i < 3; ++i) wide.push_back(engine::Random::below((1u << 31) + 1));
    EXPECT_EQ(wide, (std::vector<std::uint32_t>{1608637542, 787846414, 670094950}));

    engine::Random::seed(7);
    std::vector<int> signedInts;
    for (int i = 0; i < 6; ++i) signedInts.push_back(engine::Random::Range(-50, 50));
    EXPECT_EQ(signedInts, (std::vector<int>{-35, 42, -29, 36, 33, -3}));

    // Floats sit on a closed grid of 2^24 steps.
    engine::Random::seed(2024);
    EXPECT_FLOAT_EQ(engine::Random::Range(0.f, 16777216.f), 8920562.f);
    EXPECT_FLOAT_EQ(engine::Random::Range(0.f, 1.f), 13946169.f / 16777216.f);
    EXPECT_EQ(engine::Random::below(1), 0u);
    EXPECT_EQ(engine::Random::below(0), 0u);
}

TEST(SmoothDampTest, ReachesWithoutOvershootFromEitherSide) {
    for (float start : {-16.f, 40.f}) {
        float v = 0.f, x = start, vel = 0.f;
        const float target = 0.f;
        bool crossed = false;
        for (int i = 0; i < 120; ++i) {
            x = engine::math::smoothDamp(x, target, vel, 0.1f, 1.f / 60.f);
            crossed = crossed || (start < 0 ? x > target : x < target);
            v = x;
        }
        EXPECT_FALSE(crossed);
        EXPECT_NEAR(v, target, 1e-3f);
    }
    // Half-way behaviour of a critically damped spring: after one smoothing time it has closed
    // most, not all, of the gap.
    float x = 0.f, vel = 0.f;
    for (int i = 0; i < 6; ++i) x = engine::math::smoothDamp(x, 10.f, vel, 0.1f, 1.f / 60.f);
    EXPECT_GT(x, 5.f);
    EXPECT_LT(x, 10.f);
}

TEST(EasedStepTest, FactorIsClamped) {
    EXPECT_FLOAT_EQ(engine::math::easedStep(0.f, 10.f, 0.12f), 1.2f);
    EXPECT_FLOAT_EQ(engine::math::easedStep(0.f, 10.f, 3.f), 10.f);
    EXPECT_FLOAT_EQ(engine::math::easedStep(0.f, 10.f, -1.f), 0.f);
}

}  // namespace

// A run records where the generator stood at its start; seeding again with that seed and
// skipping as many words must continue with the very same draws.
TEST(RandomTest, APositionPutsTheGeneratorBackExactly) {
    engine::Random::seed(11);
    for (int i = 0; i < 37; ++i) engine::Random::Range(0, 3);  // some draws throw words back
    const engine::Random::Position at = engine::Random::position();
    EXPECT_EQ(at.seed, 11u);
    EXPECT_GE(at.drawn, 37u);
    std::vector<int> next;
    for (int i = 0; i < 20; ++i) next.push_back(engine::Random::Range(0, 1000));

    engine::Random::seed(at.seed);
    engine::Random::skip(at.drawn);
    EXPECT_EQ(engine::Random::position(), at);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(engine::Random::Range(0, 1000));
    EXPECT_EQ(again, next);
    EXPECT_TRUE(engine::Random::seededByCaller());
}
