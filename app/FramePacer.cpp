#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace app {

int FramePacer::framesDue(double now, int framesPerSecond) {
    const double period = 1.0 / std::max(1, framesPerSecond);
    // Timers and vsync wake a little early or late: a frame due within a tenth of a period
    // counts as due, so a 60 Hz display never alternates between none and two.
    const double slack = period * 0.1;
    if (now + slack < next_) return 0;
    const int due = 1 + static_cast<int>(std::floor((now + slack - next_) / period));
    if (due > kMaxCatchUp) {
        next_ = now + period;
        return kMaxCatchUp;
    }
    next_ += due * period;
    return due;
}

}  // namespace app
