/*
 * Runs the worker threads, each taking one run at a time from the store, replaying it and writing
 * the verdict back. The store's lease, not a lock here, keeps two workers off one run; the mutex
 * serves only the wait between looks at the queue.
 */
#include "server/ReplayWorkers.h"

#include <chrono>

#include "server/Achievements.h"
#include "server/Hashes.h"
#include "server/JsonLog.h"

namespace board {

namespace {
constexpr std::chrono::seconds kStoreRetry{2};
}

ReplayWorkers::ReplayWorkers(Store& store, RunVerifier& verifier, Metrics& metrics,
                             ReplaySettings settings, Clock clock)
    : store_(store),
      verifier_(verifier),
      metrics_(metrics),
      settings_(settings),
      clock_(std::move(clock)),
      name_(randomName()) {}

// After an explicit stop() the list of threads is empty, so nothing is joined twice.
ReplayWorkers::~ReplayWorkers() {
    stop();
}

void ReplayWorkers::start() {
    stopping_ = false;
    for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this, i] { loop(i); });
}

// A worker in the middle of a replay finishes and records it first, so this can block for as long
// as a replay takes.
void ReplayWorkers::stop() {
    stopping_ = true;
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void ReplayWorkers::wake() {
    wake_.notify_one();
}

// Runs on the caller's thread under a worker name of its own. Unlike loop(), it lets a StoreError
// through to the caller.
int ReplayWorkers::drain() {
    int done = 0;
    while (once(name_ + "-drain")) ++done;
    return done;
}

void ReplayWorkers::loop(int index) {
    const std::string worker = name_ + "-" + std::to_string(index);
    while (!stopping_) {
        bool worked = false;
        std::chrono::milliseconds pause = settings_.idlePoll;
        try {
            worked = once(worker);
        } catch (const StoreError& e) {
            logEvent(Level::Error, "replay.store_failed",
                     {{"worker", worker}, {"error", e.what()}});
            pause = kStoreRetry;
        }
        if (worked) continue;
        // Other servers queue runs too: look again after a while even if nobody wakes us.
        std::unique_lock lock(mutex_);
        // The time limit also bounds the delay when a notification comes just before the wait
        // begins.
        wake_.wait_for(lock, pause);
    }
}

bool ReplayWorkers::once(const std::string& worker) {
    const auto item = store_.takeWork(worker, clock_(), settings_.leaseSeconds);
    if (!item) return false;
    const auto started = std::chrono::steady_clock::now();
    Verdict verdict;
    // The count is of earlier takes: with a maximum of 3, the takes that see 0, 1 and 2 replay the
    // run, and the one that sees 3 ends it unreplayed.
    if (item->attempts >= settings_.maxAttempts) {
        verdict.reason =
            "the replay stopped its server " + std::to_string(item->attempts) + " times";
    } else if (!verifier_.knowsVersion(item->claim.gameVersion)) {
        verdict.reason = "this server does not replay version " + item->claim.gameVersion;
    } else {
        verdict = verifier_.verify(item->data, item->claim, settings_.bounds);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto grants = verdict.outcome == Verdict::Outcome::Verified
                            ? achievementsFor(verdict.score)
                            : std::vector<std::string>{};
    // False when the lease ran out and another worker took the run: this verdict is dropped and
    // onVerified_ stays uncalled, though the metrics and the log still count the replay.
    const bool kept = store_.finishWork(item->runId, worker, verdict, grants, clock_());
    metrics_.verdict(verdict.outcome, seconds, verdict.frames);
    if (kept && verdict.outcome == Verdict::Outcome::Verified && onVerified_) onVerified_();
    logEvent(verdict.outcome == Verdict::Outcome::Verified ? Level::Info : Level::Warning,
             std::string("run.") + outcomeName(verdict.outcome),
             {{"run", item->runId},
              {"account", item->accountId},
              {"attempt", item->attempts + 1},
              {"claimed", item->claim.score},
              {"score", verdict.score},
              {"floors", verdict.floors},
              {"frames", verdict.frames},
              {"seconds", seconds},
              {"reason", verdict.reason},
              {"kept", kept}});
    return true;
}

}  // namespace board
