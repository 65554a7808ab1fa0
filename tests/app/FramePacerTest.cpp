#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    app::FramePacer pacer(0.0, 60.0);
    EXPECT_EQ(pacer.framesDue(0.0, 60), 1);
    EXPECT_EQ(pacer.framesDue(0.001, 60), 0);  // the newest frame covers the present
    EXPECT_GT(pacer.untilNext(0.001), 0.005);
    EXPECT_EQ(pacer.framesDue(2.0, 60), app::FramePacer::kMaxCatchUp);  // two seconds lost
    EXPECT_FLOAT_EQ(pacer.alpha(2.0), 1.f);    // and the newest frame shown whole
    EXPECT_EQ(pacer.framesDue(2.001, 60), 0);  // not owed afterwards
    EXPECT_EQ(pacer.framesDue(2.0 + 1.0 / 60, 60), 1);
    // What was not caught up is told: the frames run and the time let go make up the time.
    EXPECT_NEAR(pacer.letGo(), 2.0 - app::FramePacer::kMaxCatchUp / 60.0, 1e-9);
    EXPECT_EQ(pacer.letGoForLoads(), 0.0);
}

TEST(FramePacerTest, FramesRunAndTimeLetGoAddUpToTheTimeGoneByHoweverTheLoopStalls) {
    // A loop waking late now and then, by a slot (let go at once on its own grid) or by a long
    // stall, and a load once.
    for (const double display : {60.0, 0.0}) {
        app::FramePacer pacer(0.0, display, 60.0);
        long frames = 0;
        double t = 0.0;
        for (int wake = 0; wake < 2000; ++wake) {
            t += 1.0 / 60 + (wake % 97 == 0 ? 0.5 : wake % 13 == 0 ? 1.0 / 60 : 0.0);
            if (wake == 1000) {
                t += 0.3;
                pacer.restart(t);
            }
            frames += pacer.framesDue(pacer.presentTime(t), 60);
        }
        const double accounted = frames / 60.0 + pacer.letGo() + pacer.letGoForLoads();
        EXPECT_NEAR(accounted, t, 2.0 / 60) << display;
        EXPECT_GT(pacer.letGo(), 20 * 0.4) << display;
        EXPECT_NEAR(pacer.letGoForLoads(), 0.3, 2.0 / 60) << display;
    }
}

TEST(FramePacerTest, AfterALoadTheGameTakesUpFromThereWithNothingToCatchUp) {
    for (const double display : {60.0, 0.0, app::FramePacer::kRateUnknown}) {
        app::FramePacer pacer(0.0, display);
        EXPECT_EQ(pacer.framesDue(0.0, 60), 1) << display;
        pacer.presented(0.0, 0.25);  // the first present uploaded every picture
        pacer.restart(0.25);
        // No frames owed for the quarter second: they come one a period from there.
        int frames = 0;
        for (double t = 0.251; t < 1.25; t += 1.0 / 120) {
            const int due = pacer.framesDue(t, 60);
            EXPECT_LE(due, 1) << display << " at " << t;
            frames += due;
        }
        EXPECT_NEAR(frames, 60, 1) << display;
    }
}

// Presents that each wait about a refresh of their own, at `rate` a second on average and each
// up to `jitter` seconds off: the game frames run for `seconds`, and how many presents ran two.
struct Waits {
    long frames = 0;
    int doubled = 0;
};
Waits presentsThatWait(double rate, double jitter, double seconds) {
    app::FramePacer pacer(0.0, app::FramePacer::kRateUnknown);
    Waits out;
    unsigned noise = 7;
    for (double t = 0.0; t < seconds;) {
        const double now = pacer.presentTime(t);
        const int due = pacer.framesDue(now, 60);
        out.frames += due;
        if (t > 1.0 && due > 1) ++out.doubled;
        pacer.alpha(now);
        noise = noise * 1103515245u + 12345u;
        const double asked = t + 0.0003;
        const double returned =
            asked + 1.0 / rate - 0.0003 + jitter * (((noise >> 16) % 200) / 100.0 - 1.0);
        pacer.presented(asked, returned);
        t = returned;
    }
    return out;
}

TEST(FramePacerTest, PresentsALittleLateRunNoSecondFrameAndLateOnesStillCatchUp) {
    // Waits of a display a little faster than the game, which come up to 1.5 ms off: every
    // game frame is shown.
    const Waits jittery = presentsThatWait(61.5, 0.0015, 10.0);
    EXPECT_EQ(jittery.doubled, 0);
    EXPECT_NEAR(jittery.frames, 600, 2);
    // A loop that keeps coming late still runs the game at its rate.
    const Waits slow = presentsThatWait(57.0, 0.0, 10.0);
    EXPECT_NEAR(slow.frames, 600, 2);
}

TEST(FramePacerTest, DisplaysLockToTheGameRateOnlyAtWholeMultiples) {
    EXPECT_EQ(app::FramePacer::lockedPresents(60.0, 60), 1);
    EXPECT_EQ(app::FramePacer::lockedPresents(59.94, 60), 1);
    EXPECT_EQ(app::FramePacer::lockedPresents(120.0, 60), 2);
    EXPECT_EQ(app::FramePacer::lockedPresents(144.0, 60), 0);
    EXPECT_EQ(app::FramePacer::lockedPresents(75.0, 60), 0);
    EXPECT_EQ(app::FramePacer::lockedPresents(0.0, 60), 0);
}

// A display and the window loop around the pacer, as the window runs them: a body moves one
// unit each game frame, and every present draws it at the pacer's fraction between the last
// two frames. A present that would show what is shown already is not made.
struct Display {
    double reported;   // the rate the pacer is told presents wait for (0: unsynced, -1: unknown)
    double refresh;    // the display's real refresh when presents wait for it
    double phase;      // its first refresh after the start, in refreshes
    double lateWakes;  // the loop's timers wake up to this much late (seconds)
    double drawing = 0.0;  // a present that draws in software, keeping the processor busy
    double own = app::FramePacer::kUnsyncedRate;  // the loop's own grid, unsynced
};

struct Presents {
    std::vector<double> x;     // the body's drawn x at each present
    std::vector<double> time;  // when each present reached the screen
    std::vector<float> alpha;  // the fraction it was drawn at
    std::vector<int> frames;   // game frames run just before it
    long wakes = 0;            // the loop's turns
};

Presents run(const Display& d, double seconds, bool moving = true) {
    app::FramePacer pacer(0.0, d.reported, d.own);
    Presents out;
    double t = 0.0, shownX = -1e9;
    float shownAlpha = 1.f;
    long frames = 0;
    unsigned lateness = 1;
    while (t < seconds) {
        ++out.wakes;
        const double now = pacer.presentTime(t);
        const int due = pacer.framesDue(now, 60);
        frames += due;
        const float alpha = moving ? pacer.alpha(now) : 1.f;
        bool justPresented = false;
        if (due > 0 || alpha != shownAlpha) {
            shownAlpha = alpha;
            const double x = moving ? static_cast<double>(frames - 1) + alpha : 0.0;
            if (x != shownX) {
                const double asked = t + 0.0005;  // drawing takes half a millisecond
                double shows = asked;
                if (d.drawing > 0.0) {
                    shows = asked + d.drawing;
                } else if (d.refresh > 0.0) {
                    const double at = (asked * d.refresh - d.phase);
                    shows = (std::floor(at) + 1.0 + d.phase) / d.refresh;
                }
                pacer.presented(asked, shows, d.drawing);
                out.x.push_back(x);
                out.time.push_back(shows);
                out.alpha.push_back(alpha);
                out.frames.push_back(due);
                shownX = x;
                t = shows;
                justPresented = true;
            }
        }
        double wait = pacer.untilNext(t);
        if (shownAlpha < 1.f) wait = std::min(wait, pacer.untilNextPresent(t, justPresented));
        if (wait > 0.0005) {
            lateness = lateness * 1103515245u + 12345u;  // a fixed pseudo-random lateness
            t += std::ceil(wait * 1000.0) / 1000.0 + d.lateWakes * ((lateness >> 16) % 100) / 100.0;
        } else {
            t += 0.0001;
        }
    }
    return out;
}

TEST(FramePacerTest, MotionAdvancesEvenlyAtEveryDisplaysRate) {
    const struct {
        const char* display;
        Display d;
        double step;  // game frames a present should advance
    } cases[] = {
        {"60 Hz", {60, 60, 0.0, 0.0}, 1.0},
        {"60 Hz, refreshes a third of a frame off the start", {60, 60, 0.37, 0.0}, 1.0},
        {"60 Hz reported, 59.94 Hz real", {60, 59.94, 0.5, 0.0}, 1.0},
        {"120 Hz", {120, 120, 0.2, 0.0}, 0.5},
        {"144 Hz", {144, 144, 0.7, 0.0}, 60.0 / 144},
        {"30 Hz, two game frames a present", {30, 30, 0.2, 0.0}, 2.0},
        {"paced by a 60 Hz display of unknown rate",
         {app::FramePacer::kRateUnknown, 60, 0.3, 0.0},
         1.0},
        {"paced by a 144 Hz display of unknown rate",
         {app::FramePacer::kRateUnknown, 144, 0.3, 0.0},
         60.0 / 144},
        {"unsynced", {0, 0, 0.0, 0.0}, 0.5},
        {"unsynced, timers up to 2 ms late", {0, 0, 0.0, 0.002}, 0.5},
        {"unsynced, on a grid of 60 a second", {0, 0, 0.0, 0.001, 0.0, 60.0}, 1.0},
    };
    for (const auto& c : cases) {
        const Presents p = run(c.d, 10.0);
        ASSERT_GT(p.x.size(), 100u) << c.display;
        // After a second to settle, each present moves the body on by the same step: no
        // repeat, no jump, nothing drawn behind.
        const double rate = 1.0 / c.step * 60.0;
        size_t from = 0;
        while (from < p.time.size() && p.time[from] < 1.0) ++from;
        for (size_t i = from + 1; i < p.x.size(); ++i) {
            ASSERT_NEAR(p.x[i] - p.x[i - 1], c.step, c.step * 0.06)
                << c.display << ", present " << i << " at " << p.time[i] << " s";
        }
        EXPECT_NEAR(static_cast<double>(p.x.size() - from), rate * (10.0 - p.time[from]),
                    2.0 + rate * 0.01)
            << c.display;
        // The loop sleeps between presents rather than spinning.
        EXPECT_LT(p.wakes, static_cast<long>(rate * 10.0 * 3)) << c.display;
    }
}

TEST(FramePacerTest, ASixtyHertzDisplayShowsEachGameFrameOnceWhole) {
    // The loop's own grid at 60 a second does so too (SDL pacing a driver that cannot wait for
    // the display would present 62.5 times a second), its timers a millisecond late, or most of
    // a frame late on a busy machine.
    for (const Display& d :
         {Display{60, 60, 0.0, 0.0}, Display{60, 60, 0.37, 0.0}, Display{60, 60, 0.9, 0.0},
          Display{0, 0, 0.0, 0.001, 0.0, 60.0}, Display{0, 0, 0.0, 0.014, 0.0, 60.0}}) {
        const double phase = d.reported > 0.0 ? d.phase : -1.0;
        const Presents p = run(d, 5.0);
        size_t whole = 0;
        for (size_t i = 0; i < p.x.size(); ++i) {
            if (p.time[i] < 0.5) continue;
            EXPECT_EQ(p.frames[i], 1) << phase << ", present " << i;
            EXPECT_EQ(p.alpha[i], 1.f) << phase << ", present " << i;
            ++whole;
        }
        EXPECT_NEAR(static_cast<double>(whole), 270.0, 2.0) << phase;
    }
    // And 120 Hz shows each twice, halfway and whole.
    const Presents p = run({120, 120, 0.0, 0.0}, 2.0);
    for (size_t i = 0; i < p.x.size(); ++i) {
        if (p.time[i] < 0.5) continue;
        EXPECT_EQ(p.alpha[i], (p.frames[i] == 1 ? 0.5f : 1.f)) << "present " << i;
    }
}

TEST(FramePacerTest, OnItsOwnGridABusyMomentLetsASlotGoRatherThanRunTwoFrames) {
    // Wake-ups up to one and a half frames late miss a slot now and then: that present runs one
    // frame, as every other, and no frame is run unseen. A long stall still catches up.
    const Presents p = run({0, 0, 0.0, 0.025, 0.0, 60.0}, 5.0);
    long frames = 0;
    for (size_t i = 0; i < p.x.size(); ++i) {
        EXPECT_EQ(p.frames[i], 1) << "present " << i << " at " << p.time[i] << " s";
        frames += p.frames[i];
    }
    EXPECT_LT(frames, 5 * 60 - 10);  // the slots let go
    EXPECT_GT(frames, 5 * 60 / 2);

    app::FramePacer pacer(0.0, 0.0, 60.0);
    ASSERT_EQ(pacer.framesDue(pacer.presentTime(0.0), 60), 1);
    EXPECT_EQ(pacer.framesDue(pacer.presentTime(0.1), 60), app::FramePacer::kMaxCatchUp);
}

TEST(FramePacerTest, SlowSoftwarePresentsAreNotTakenForTheDisplayPacingThem) {
    // A software renderer on a loaded machine takes 4 ms to present, busy all along: presenting
    // back to back would draw some 220 times a second for nothing.
    const Presents p = run({app::FramePacer::kRateUnknown, 0, 0.0, 0.0, 0.004}, 5.0);
    EXPECT_LE(p.x.size(), static_cast<size_t>(app::FramePacer::kUnsyncedRate * 5 + 2));
    EXPECT_GE(p.x.size(), 5u * 60u - 2u);  // still every game frame shown
}

TEST(FramePacerTest, NothingMovingNeitherDrawsBetweenFramesNorSpins) {
    for (const Display& d :
         {Display{60, 60, 0.3, 0.0}, Display{120, 120, 0.3, 0.0},
          Display{app::FramePacer::kRateUnknown, 60, 0.3, 0.0}, Display{0, 0, 0.0, 0.001}}) {
        const Presents p = run(d, 5.0, false);
        EXPECT_EQ(p.x.size(), 1u) << d.reported;    // the first picture only
        EXPECT_LT(p.wakes, 5 * 130) << d.reported;  // a wake-up a game frame, about
    }
}

}  // namespace
