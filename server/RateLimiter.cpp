/*
 * Gives each key a bucket of tokens and refills it only when the key is seen again, from the time
 * passed, so no timer runs. One mutex guards the whole table, and a new key that meets a full
 * table sweeps it before going in.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <vector>

namespace board {

// A burst below 1 is raised to 1, since a smaller bucket could never hold the whole token a
// request costs.
RateLimiter::RateLimiter(double perMinute, double burst, std::size_t maxKeys)
    : perSecond_(perMinute / 60.0), burst_(std::max(1.0, burst)), maxKeys_(maxKeys) {}

bool RateLimiter::allow(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) forgetFull(now);
        it = buckets_.emplace(key, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    // At 30 a minute, 3 seconds add 1.5 tokens. A `now` older than the last visit, possible when
    // threads race for the lock, adds nothing.
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, seconds) * perSecond_);
    b.at = now;
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

std::size_t RateLimiter::keys() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

// Runs with mutex_ already held by allow(), so it must not lock it again.
void RateLimiter::forgetFull(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
        return entry.second.tokens + seconds * perSecond_ >= burst_;
    });
    // Under a flood of fresh keys none may be full yet: the oldest half goes then.
    if (buckets_.size() >= maxKeys_) {
        std::vector<Clock::time_point> ages;
        ages.reserve(buckets_.size());
        for (const auto& entry : buckets_) ages.push_back(entry.second.at);
        auto middle = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2);
        std::nth_element(ages.begin(), middle, ages.end());
        const auto cut = *middle;
        std::erase_if(buckets_, [&](const auto& entry) { return entry.second.at <= cut; });
    }
}

}  // namespace board
