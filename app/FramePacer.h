#pragma once
// The window's clock. Game frames (the behaviours' frame calls) run at the target rate whatever
// the display does, and a stall runs the frames it missed, up to a few, then lets the rest go
// (on the loop's own grid at the game's rate, a single missed slot is let go at once).
//
// Presents follow the display instead: each one draws the objects at the fraction (alpha) of
// the way from the previous game frame to the newest one that its time stands for, so a 60 Hz
// display shows each game frame once at alpha 1, a 120 Hz one each game frame twice, halfway
// and whole, and motion advances evenly at any rate. A game frame therefore runs as soon as the
// present time passes the newest frame's time, and is shown up to its own time.
//
// When presents wait for the display (vsync), each stands for the display's refresh nearest its
// time, counted from when the last present returned, and a display at a whole multiple of the
// game rate has its presents drawn onto the game frames' grid (a few frames after a start or a
// stall, the fractions settle on 1, or on halves at 120 Hz). When presents do not wait, or the
// display's rate is unknown, the loop presents on a grid of its own, kUnsyncedRate a second
// unless told another rate, and each present stands for its grid slot. Presents that wait for a
// display of unknown rate are made back to back, each drawn at the time it is made, and never more
// than kUnsyncedRate a second.

namespace app {

class FramePacer {
public:
    // Frames a stall may catch up on before the rest are let go.
    static constexpr int kMaxCatchUp = 5;
    // Share of a game frame a present may come late without another frame run for it.
    static constexpr double kLateTolerance = 0.25;
    // Presents a second when the display does not pace them.
    static constexpr double kUnsyncedRate = 120.0;
    // The synced rate of a display that paces presents at a rate it does not tell.
    static constexpr double kRateUnknown = -1.0;

    // syncedRate: presents a second when presenting waits for the display (its refresh rate),
    // kRateUnknown when it waits at an unknown rate, 0 when it does not wait; then the loop
    // presents on a grid of its own, ownRate a second.
    explicit FramePacer(double start, double syncedRate = 0.0, double ownRate = kUnsyncedRate);

    // The time a present made now stands for: the display's refresh nearest now when it paces
    // presents, else the slot of the loop's own grid it falls in (a wake-up a little early
    // counts).
    double presentTime(double now) const;
    // Game frames to run for a present at this time, at this many frames a second (0 when the
    // newest frame still covers it).
    int framesDue(double now, int framesPerSecond);
    // How far from the previous game frame to the newest one a present at this time draws,
    // in [0, 1]. On a display locked to the game rate this also nudges the frames' timing onto
    // the presents, so call it once per present.
    float alpha(double now);

    // Seconds from now until a game frame is due (0 when one is due already).
    double untilNext(double now) const;
    // Seconds from now until the next present may be made, for something that moves (0 just
    // after a present that waited for the display: it paces the loop).
    double untilNextPresent(double now, bool justPresented) const;
    // Marks a present asked for at one time and returned at another, having kept the
    // processor busy for this long meanwhile (all threads): a present that took its time
    // drawing, as software drawing does, did not wait for the display.
    void presented(double asked, double returned, double busy = 0.0);
    // Takes up the game's time from now, as if the newest game frame stood for now: the time a
    // load took (a scene built, its pictures uploaded) is not run to catch up, which would
    // only skip frames the player never sees.
    void restart(double now);

    // Game seconds let go so far: the time of stalls that no frame was run for, and apart from
    // it the time loads took (restart()). Frames run and this add up to the time gone by.
    double letGo() const { return letGo_; }
    double letGoForLoads() const { return letGoForLoads_; }

    // Presents a display at this refresh rate gets for each game frame when locked to the game
    // rate (a whole multiple of it, within a percent), else 0.
    static int lockedPresents(double refresh, int framesPerSecond);

private:
    double slack() const;

    double start_;
    double synced_;  // the display's rate (kUnsyncedRate when unknown), 0 when it does not pace
    bool rateKnown_;
    double present_;  // seconds between presents
    double period_ = 1.0 / 60.0;
    double newest_;        // the time the newest game frame stands for
    double anchor_;        // when the last present returned
    bool waited_ = false;  // whether it waited for the display
    int lockSteps_;
    double letGo_ = 0.0;
    double letGoForLoads_ = 0.0;
};

}  // namespace app
