#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

TEST(FramePacerTest, GameFramesKeepTheirRateWhateverTheWindowWakesAt) {
    const struct {
        const char* display;
        double wakeEvery;  // seconds between the loop's wake-ups
        double jitter;     // each wake-up late by up to this much, alternately
    } cases[] = {
        {"60 Hz", 1.0 / 60, 0.0},       {"60 Hz, wake-ups a millisecond off", 1.0 / 60, 0.001},
        {"120 Hz", 1.0 / 120, 0.0},     {"144 Hz", 1.0 / 144, 0.0},
        {"unsynced, 1 ms", 0.001, 0.0}, {"30 Hz", 1.0 / 30, 0.0}};
    for (const auto& c : cases) {
        app::FramePacer pacer(0.0);
        long frames = 0;
        int most = 0;
        int wakes = 0;
        for (double t = 0.0; t < 10.0; t += c.wakeEvery, ++wakes) {
            const double now = t + ((wakes % 2) ? c.jitter : 0.0);
            const int due = pacer.framesDue(now, 60);
            frames += due;
            most = std::max(most, due);
        }
        EXPECT_NEAR(frames, 600, 2) << c.display;
        // At 60 Hz and above, never two game frames for one wake-up (that would judder).
        if (c.wakeEvery <= 1.0 / 60) {
            EXPECT_LE(most, 1) << c.display;
        }
    }
}

TEST(FramePacerTest, AStallCatchesUpAFewFramesAndLetsTheRestGo) {
    app::FramePacer pacer(0.0);
    EXPECT_EQ(pacer.framesDue(0.0, 60), 1);
    EXPECT_GT(pacer.untilNext(0.0), 0.015);
    EXPECT_EQ(pacer.framesDue(0.005, 60), 0);
    EXPECT_EQ(pacer.framesDue(2.0, 60), app::FramePacer::kMaxCatchUp);  // two seconds lost
    EXPECT_EQ(pacer.framesDue(2.001, 60), 0);                           // and not owed afterwards
    EXPECT_EQ(pacer.framesDue(2.0 + 1.0 / 60, 60), 1);
}

}  // namespace
