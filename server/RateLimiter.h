#pragma once
// Requests allowed per key (an address, an account) over time: a bucket of `burst` requests
// that refills at `perMinute`. Each server counts its own; keys idle long enough to be full
// again are forgotten, so the table stays small however many addresses come.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perMinute, double burst, std::size_t maxKeys = 100000);
    // Takes one request from the key's bucket; false when it is empty.
    bool allow(const std::string& key, Clock::time_point now = Clock::now());
    std::size_t keys() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void forgetFull(Clock::time_point now);
    double perSecond_;
    double burst_;
    std::size_t maxKeys_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace board
