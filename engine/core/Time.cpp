#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int FrameClock::advance(float frameTime, float fixedStep) {
    if (fixedStep <= 0.f) return 0;
    accumulator_ += std::max(0.f, frameTime);
    // A tiny tolerance keeps 1/60 s frames at exactly one step despite float rounding.
    const float eps = fixedStep * 1e-3f;
    int steps = 0;
    while (accumulator_ + eps >= fixedStep && steps < maxSteps_) {
        accumulator_ -= fixedStep;
        ++steps;
    }
    if (steps == maxSteps_) accumulator_ = std::min(accumulator_, fixedStep);
    accumulator_ = std::max(0.f, accumulator_);
    return steps;
}

}  // namespace engine
