#pragma once
// The threads that take runs from the replay queue, replay them and record the verdicts. Any
// number of servers may run them against one database: each run is held by one worker at a
// time, and a run whose worker died (its lease ran out) is taken again by another.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Metrics.h"
#include "server/RunVerifier.h"
#include "server/Store.h"

namespace board {

struct ReplaySettings {
    int workers = 1;
    ReplayBounds bounds;
    // How long a taken run stays the worker's: past its replay's wall-time bound.
    std::int64_t leaseSeconds = 180;
    // Takes of one run before it is refused: a run that stops its server each time goes.
    int maxAttempts = 3;
    std::chrono::milliseconds idlePoll{500};
};

class ReplayWorkers {
public:
    using Clock = std::function<std::int64_t()>;  // seconds since the epoch
    ReplayWorkers(Store& store, RunVerifier& verifier, Metrics& metrics, ReplaySettings settings,
                  Clock clock);
    ~ReplayWorkers();
    ReplayWorkers(const ReplayWorkers&) = delete;
    ReplayWorkers& operator=(const ReplayWorkers&) = delete;

    // Called from a worker's thread after each run it verified (before start()).
    void onVerified(std::function<void()> callback) { onVerified_ = std::move(callback); }
    void start();
    void stop();
    // A run was queued here: a waiting worker looks at once.
    void wake();
    // Takes and replays runs until the queue has none free; for --top-style one-shot use and
    // tests. Returns how many it finished.
    int drain();

private:
    void loop(int index);
    // One run taken and finished; false when none was free.
    bool once(const std::string& worker);
    Store& store_;
    RunVerifier& verifier_;
    Metrics& metrics_;
    ReplaySettings settings_;
    Clock clock_;
    std::function<void()> onVerified_;
    std::string name_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
};

}  // namespace board
