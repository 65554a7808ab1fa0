// The simulation's trigonometry: as close as the float allows to the true values, the same
// bits wherever it runs, and what the C library's names give in this process.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/PortableMath.h"

namespace {

// Units in the last place between a float and the double it stands for.
double ulps(float got, double want) {
    const float w = static_cast<float>(want);
    const double step =
        std::nextafter(std::fabs(w), std::numeric_limits<float>::infinity()) - std::fabs(w);
    return std::fabs(static_cast<double>(got) - want) / (step > 0 ? step : 1e-45);
}

TEST(PortableMathTest, WithinOneUnitOfTheTrueValues) {
    for (float x = -200.f; x <= 200.f; x += 0.0137f) {
        ASSERT_LE(ulps(engine::math::sin(x), std::sin(static_cast<double>(x))), 1.0) << x;
        ASSERT_LE(ulps(engine::math::cos(x), std::cos(static_cast<double>(x))), 1.0) << x;
    }
    for (float y = -3.f; y <= 3.f; y += 0.071f) {
        for (float x = -3.f; x <= 3.f; x += 0.093f) {
            const double want = std::atan2(static_cast<double>(y), static_cast<double>(x));
            ASSERT_LE(ulps(engine::math::atan2(y, x), want), 1.0) << y << " " << x;
        }
    }
}

TEST(PortableMathTest, EdgesAsTheCLibraryDefinesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = static_cast<float>(M_PI);
    EXPECT_TRUE(std::signbit(engine::math::sin(-0.f)));
    EXPECT_EQ(engine::math::cos(0.f), 1.f);
    EXPECT_TRUE(std::isnan(engine::math::sin(inf)));
    EXPECT_TRUE(std::isnan(engine::math::cos(std::nanf(""))));
    EXPECT_EQ(engine::math::atan2(0.f, 1.f), 0.f);
    EXPECT_TRUE(std::signbit(engine::math::atan2(-0.f, 1.f)));
    EXPECT_EQ(engine::math::atan2(0.f, -0.f), pi);
    EXPECT_EQ(engine::math::atan2(-0.f, -1.f), -pi);
    EXPECT_EQ(engine::math::atan2(1.f, 0.f), pi / 2);
    EXPECT_EQ(engine::math::atan2(inf, -inf), 3 * pi / 4);
    EXPECT_EQ(engine::math::atan2(-1.f, inf), -0.f);
    EXPECT_TRUE(std::isnan(engine::math::atan2(std::nanf(""), 1.f)));
    for (float huge : {3e7f, -1e20f, std::numeric_limits<float>::max()}) {
        EXPECT_LE(std::fabs(engine::math::sin(huge)), 1.f) << huge;
        EXPECT_LE(std::fabs(engine::math::cos(huge)), 1.f) << huge;
    }
}

// Bits worked out once: a build whose arithmetic differs (a fused multiply-add, another
// maths library underneath) changes them.
TEST(PortableMathTest, TheSameBitsOnEveryBuild) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::math::sin(1.f)), 0x3f576aa4u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::math::cos(1.f)), 0x3f0a5140u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::math::sin(1000.5f)), 0x3f7eca46u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::math::atan2(0.3f, -0.7f)), 0x402f261bu);
}

// The physics library calls sinf, cosf, sincosf and atan2f: in this process they are ours.
TEST(PortableMathTest, TheCNamesAreTheseFunctions) {
    float (*volatile sinF)(float) = &::sinf;
    float (*volatile cosF)(float) = &::cosf;
    float (*volatile atan2F)(float, float) = &::atan2f;
    for (float x = -10.f; x < 10.f; x += 0.37f) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(sinF(x)),
                  std::bit_cast<std::uint32_t>(engine::math::sin(x)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(cosF(x)),
                  std::bit_cast<std::uint32_t>(engine::math::cos(x)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(atan2F(x, 1.5f)),
                  std::bit_cast<std::uint32_t>(engine::math::atan2(x, 1.5f)));
        float s = 0.f, c = 0.f;
        ::sincosf(x, &s, &c);
        EXPECT_EQ(s, engine::math::sin(x));
        EXPECT_EQ(c, engine::math::cos(x));
    }
}

}  // namespace
