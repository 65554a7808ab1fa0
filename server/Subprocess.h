#pragma once
// Runs a program with bytes on its standard input and collects its standard output, under
// resource limits, killing it at a wall-clock deadline.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace board {

struct ChildLimits {
    double cpuSeconds = 0;              // 0: none
    std::uint64_t addressBytes = 0;     // 0: none
    std::chrono::milliseconds wall{0};  // 0: none
    std::size_t maxOutput = 1u << 16;
    bool writesNoFile = false;  // a write past 0 bytes ends it (SIGXFSZ)
};

struct ChildResult {
    bool started = false;
    bool exited = false;  // by itself, with `status`
    int status = 0;
    int signal = 0;         // the signal that ended it
    bool timedOut = false;  // killed at the wall-clock deadline
    std::string out;
};

ChildResult runChild(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input,
                     const ChildLimits& limits);

}  // namespace board
