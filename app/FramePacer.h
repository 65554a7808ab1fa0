#pragma once
// The window's clock. Game frames (the behaviours' frame calls) run at the target rate whatever
// the display does: a display at 60 Hz presents each one, a faster or unsynced one waits for the
// next, and a stall runs the frames it missed, up to a few, then lets the rest go. Between
// frames the loop sleeps until the next one is due.

namespace app {

class FramePacer {
public:
    // Frames a stall may catch up on before the rest are let go.
    static constexpr int kMaxCatchUp = 5;

    explicit FramePacer(double start) : next_(start) {}

    // Game frames to run now, at this many frames a second (0 when the next one is not due).
    int framesDue(double now, int framesPerSecond);
    // Seconds from now until the next game frame is due (0 when one is due already).
    double untilNext(double now) const { return next_ > now ? next_ - now : 0.0; }

private:
    double next_;
};

}  // namespace app
