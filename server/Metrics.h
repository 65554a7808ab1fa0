#pragma once
// The server's counters and request timings, written in Prometheus's text format for
// GET /metrics. Safe from any thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/BoardTypes.h"

namespace board {

class Metrics {
public:
    void request(const std::string& route, int status, double seconds);
    void verdict(Verdict::Outcome outcome, double seconds, std::uint64_t frames);
    void rateLimited(const char* by);
    // The text, with the store's counts (read at the scrape) as gauges.
    std::string text(const struct StoreCounts* counts) const;

    // Upper bounds of the request-time histogram's buckets, in seconds.
    static constexpr std::array<double, 10> kBuckets = {0.001, 0.002, 0.005, 0.01, 0.02,
                                                        0.05,  0.1,   0.25,  0.5,  1.0};

private:
    struct Timing {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, Timing> timings_;
    std::map<std::string, std::uint64_t> outcomes_;
    std::map<std::string, std::uint64_t> limited_;
    double replaySeconds_ = 0;
    std::uint64_t replayFrames_ = 0;
};

}  // namespace board
