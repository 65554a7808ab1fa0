/*
 * Counts requests, replays and rate-limit refusals under one mutex and prints them in Prometheus's
 * text format. The recording methods add to maps and totals, and text reads them under the same
 * lock, so one scrape is a consistent picture. A labelled counter appears once its first event is
 * counted, and the numbers live only in memory, starting from zero with each object. Names go into
 * the labels unescaped, so they must hold no quote, backslash or newline.
 */
#include "server/Metrics.h"

#include <sstream>

#include "server/Store.h"

namespace board {

void Metrics::request(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    // A pair seen for the first time starts from zero, as operator[] creates it.
    ++requests_[{route, status}];
    Timing& t = timings_[route];
    // Buckets are cumulative, as Prometheus expects: a request of 0.03 s adds one to each of the
    // five buckets from 0.05 to 1.0.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++t.buckets[i];
    // A request of 1.5 s falls in none of the buckets and is seen only here and in the sum.
    ++t.count;
    t.sum += seconds;
}

void Metrics::verdict(Verdict::Outcome outcome, double seconds, std::uint64_t frames) {
    std::lock_guard lock(mutex_);
    // The label is outcomeName's text, so renaming an outcome there starts a new series here.
    ++outcomes_[outcomeName(outcome)];
    replaySeconds_ += seconds;
    replayFrames_ += frames;
}

void Metrics::rateLimited(const char* by) {
    std::lock_guard lock(mutex_);
    ++limited_[by];
}

// Reads no store itself: the caller passes the counts, or null to leave the database gauges out
// and still get the rest.
std::string Metrics::text(const StoreCounts* counts) const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP glowcrater_board_http_requests_total Requests answered, by route and status.\n"
        << "# TYPE glowcrater_board_http_requests_total counter\n";
    for (const auto& [key, n] : requests_)
        out << "glowcrater_board_http_requests_total{route=\"" << key.first << "\",status=\""
            << key.second << "\"} " << n << "\n";
    out << "# HELP glowcrater_board_http_request_seconds Time to answer a request.\n"
        << "# TYPE glowcrater_board_http_request_seconds histogram\n";
    for (const auto& [route, t] : timings_) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i)
            out << "glowcrater_board_http_request_seconds_bucket{route=\"" << route << "\",le=\""
                << kBuckets[i] << "\"} " << t.buckets[i] << "\n";
        // The +Inf bucket takes in every request of the route, so it must equal the count written
        // below.
        out << "glowcrater_board_http_request_seconds_bucket{route=\"" << route
            << "\",le=\"+Inf\"} " << t.count << "\n"
            << "glowcrater_board_http_request_seconds_sum{route=\"" << route << "\"} " << t.sum
            << "\n"
            << "glowcrater_board_http_request_seconds_count{route=\"" << route << "\"} " << t.count
            << "\n";
    }
    out << "# HELP glowcrater_board_replays_total Replays this server finished, by outcome.\n"
        << "# TYPE glowcrater_board_replays_total counter\n";
    for (const auto& [name, n] : outcomes_)
        out << "glowcrater_board_replays_total{outcome=\"" << name << "\"} " << n << "\n";
    out << "# HELP glowcrater_board_replay_seconds_total Wall time spent replaying.\n"
        << "# TYPE glowcrater_board_replay_seconds_total counter\n"
        << "glowcrater_board_replay_seconds_total " << replaySeconds_ << "\n"
        << "# HELP glowcrater_board_replay_frames_total Frames replayed.\n"
        << "# TYPE glowcrater_board_replay_frames_total counter\n"
        << "glowcrater_board_replay_frames_total " << replayFrames_ << "\n"
        << "# HELP glowcrater_board_rate_limited_total Requests refused by a rate limit.\n"
        << "# TYPE glowcrater_board_rate_limited_total counter\n";
    for (const auto& [by, n] : limited_)
        out << "glowcrater_board_rate_limited_total{by=\"" << by << "\"} " << n << "\n";
    // These are gauges, not counters, because they give the database's present state, and a run
    // leaves pending when it gets its verdict.
    if (counts) {
        out << "# HELP glowcrater_board_accounts Accounts in the database.\n"
            << "# TYPE glowcrater_board_accounts gauge\n"
            << "glowcrater_board_accounts " << counts->accounts << "\n"
            << "# HELP glowcrater_board_runs Runs in the database, by state.\n"
            << "# TYPE glowcrater_board_runs gauge\n"
            << "glowcrater_board_runs{state=\"pending\"} " << counts->pending << "\n"
            << "glowcrater_board_runs{state=\"verified\"} " << counts->verified << "\n"
            << "glowcrater_board_runs{state=\"mismatch\"} " << counts->mismatch << "\n"
            << "glowcrater_board_runs{state=\"refused\"} " << counts->refused << "\n";
    }
    return out.str();
}

}  // namespace board
