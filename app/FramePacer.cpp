#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
// A locked display's fraction moves this share of its distance to the grid each present, and
// counts as on the grid within this much of a game frame.
constexpr double kPull = 0.25;
constexpr double kOnGrid = 0.02;
constexpr double kEarlyWake = 0.1;
// Fractions this close to a whole frame are the frame: sums of periods drift by a few ulps.
constexpr double kSameTime = 1e-6;
}  // namespace

FramePacer::FramePacer(double start, double syncedRate, double ownRate)
    : start_(start),
      synced_(syncedRate > 0.0   ? syncedRate
              : syncedRate < 0.0 ? kUnsyncedRate
                                 : 0.0),
      rateKnown_(syncedRate > 0.0),
      present_(1.0 / (synced_ > 0.0   ? synced_
                      : ownRate > 0.0 ? ownRate
                                      : kUnsyncedRate)),
      newest_(start - period_),
      anchor_(start),
      lockSteps_(rateKnown_ ? lockedPresents(synced_, 60) : 0) {}

int FramePacer::lockedPresents(double refresh, int framesPerSecond) {
    if (refresh <= 0.0 || framesPerSecond <= 0) return 0;
    const double ratio = refresh / framesPerSecond;
    const double whole = std::round(ratio);
    return whole >= 1.0 && std::fabs(ratio - whole) < 0.01 * whole ? static_cast<int>(whole) : 0;
}

double FramePacer::slack() const {
    // Timers and vsync wake a little early or late: a present within a tenth of a game frame of
    // the newest frame's time is still covered by it, so a 60 Hz display never alternates
    // between none and two. A display at another rate (144 Hz) meets the frames anywhere, and
    // any slack would hold its picture back unevenly.
    if (synced_ > 0.0 && lockSteps_ == 0) return 0.0;
    return std::min(period_ * 0.1, present_ * 0.25);
}

double FramePacer::presentTime(double now) const {
    if (synced_ > 0.0) return anchor_ + std::floor((now - anchor_) / present_ + 0.5) * present_;
    // A wake-up a tenth of a slot early counts for the coming slot; one later, however late
    // (a busy machine), still for its own, rather than skip to the next and run two game
    // frames for it.
    const double slot = std::floor((now - start_) / present_ + kEarlyWake);
    return start_ + slot * present_;
}

void FramePacer::presented(double asked, double returned, double busy) {
    anchor_ = returned;
    // Drawing takes some of the refresh; a present that waited for the display waited for most,
    // and waiting keeps the processor idle. A slow present that was busy all along was drawing
    // (a software renderer on a loaded machine): presenting again at once would only draw more.
    const double took = returned - asked;
    waited_ = took > present_ * 0.1 && busy < took * 0.5;
}

void FramePacer::restart(double now) {
    letGoForLoads_ += std::max(0.0, now - newest_);
    start_ = now;
    newest_ = now;
    anchor_ = now;
}

int FramePacer::framesDue(double now, int framesPerSecond) {
    const int fps = std::max(1, framesPerSecond);
    if (std::fabs(period_ * fps - 1.0) > 1e-9) {
        period_ = 1.0 / fps;
        lockSteps_ = rateKnown_ ? lockedPresents(synced_, fps) : 0;
    }
    if (now <= newest_ + slack()) return 0;
    const double behind = now - slack() - newest_;
    int due = static_cast<int>(std::ceil(behind / period_));
    // A present a little late for the frame after next (a quarter of a frame at most) runs one
    // and draws it whole, that hair behind, rather than run two and never show the first: the
    // next present, on time again, makes it up. Presents late time after time still catch up.
    if (due >= 2 && behind - (due - 1) * period_ <= period_ * kLateTolerance) --due;
    // On the loop's own grid at the game's rate, a present that missed one slot (a busy moment)
    // runs one frame and lets the missed one's time go, as after a load: two frames run for
    // one present would never show the first. Longer stalls catch up as anywhere.
    if (due == 2 && synced_ == 0.0 && std::fabs(present_ - period_) < 1e-9) {
        newest_ += 2 * period_;
        letGo_ += period_;
        return 1;
    }
    if (due > kMaxCatchUp) {
        letGo_ += std::max(0.0, now - newest_ - kMaxCatchUp * period_);
        newest_ = now;
        return kMaxCatchUp;
    }
    newest_ += due * period_;
    return due;
}

float FramePacer::alpha(double now) {
    const double raw = 1.0 - (newest_ - now) / period_;  // past 1 within the slack
    double a = std::clamp(raw, 0.0, 1.0);
    if (lockSteps_ > 0) {
        // Onto the grid point at or above, or back to the newest frame when the display runs
        // a little slow; the game frames follow the display's own rate.
        const double n = lockSteps_;
        const double target = std::clamp(std::ceil(raw * n - 1e-9) / n, 1.0 / n, 1.0);
        const double off = raw - target;
        newest_ += off * period_ * kPull;
        if (std::fabs(off) < kOnGrid) a = target;
    }
    // A grid at the game's own rate meets each frame's time but for rounding: that present
    // shows the frame itself.
    if (a > 1.0 - kSameTime) a = 1.0;
    return static_cast<float>(a);
}

double FramePacer::untilNext(double now) const {
    // The first present slot past the moment the next frame is due: for the display's
    // refreshes, from when that refresh becomes the nearest one.
    const double due = newest_ + slack();
    const double origin = synced_ > 0.0 ? anchor_ : start_;
    const double slot = origin + (std::floor((due - origin) / present_) + 1.0) * present_;
    const double wake = synced_ > 0.0 ? slot - present_ * 0.5 : slot;
    return wake > now ? wake - now : 0.0;
}

double FramePacer::untilNextPresent(double now, bool justPresented) const {
    if (synced_ > 0.0 && waited_ && justPresented) return 0.0;
    // A display that says it paces presents but returns at once gets one a refresh all the
    // same: the next one is asked for once its refresh is the nearest.
    const double next = presentTime(now) + present_ * (synced_ > 0.0 ? 0.5 : 1.0);
    return next > now ? next - now : 0.0;
}

}  // namespace app
