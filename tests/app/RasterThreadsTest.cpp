// Helper threads for Mesa's software rasteriser, by window size.

#include <gtest/gtest.h>

#include "app/RasterThreads.h"

namespace app {
namespace {

TEST(RasterThreadsTest, SmallWindowsDrawAloneLargeOnesGetAHelperPerQuarterMillionPixels) {
    struct Case {
        long long pixels;
        int cores, helpers;
    };
    const Case cases[] = {
        {450LL * 900, 15, 0},    // the usual window: drawn on the game's own thread
        {500'000, 15, 0},        // the limit itself
        {540LL * 1080, 15, 3},   // 583,200 pixels
        {1000LL * 2000, 15, 8},  // 2,000,000
        {1000LL * 2000, 4, 4},   // never more than a helper a core
        {540LL * 1080, 1, 2},    // but two at least, even on one core
        {0, 15, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rasterHelpersFor(c.pixels, c.cores), c.helpers)
            << c.pixels << " pixels, " << c.cores << " cores";
    }
}

}  // namespace
}  // namespace app
