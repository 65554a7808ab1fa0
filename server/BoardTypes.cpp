/*
 * Turns the board's enums into names and, for run states and spans, back again, and computes UTC
 * dates and span starts. The lookups by name compare against the forward functions, so a name is
 * spelled in one place, but a new enumerator must also join the lookup's list. Matching is exact,
 * and an unknown name gives nullopt.
 */
#include "server/BoardTypes.h"

#include <array>
#include <ctime>

namespace board {

namespace {
constexpr std::int64_t kDay = 24 * 60 * 60;
}

const char* outcomeName(Verdict::Outcome outcome) {
    switch (outcome) {
        case Verdict::Outcome::Verified:
            return "verified";
        case Verdict::Outcome::Mismatch:
            return "mismatch";
        case Verdict::Outcome::Refused:
            return "refused";
    }
    // Reached only for a value outside the enumerators; with no default case, a compiler can warn
    // when a new one is left out.
    return "refused";
}

const char* runStateName(RunState state) {
    switch (state) {
        case RunState::Pending:
            return "pending";
        case RunState::Verified:
            return "verified";
        case RunState::Mismatch:
            return "mismatch";
        case RunState::Refused:
            return "refused";
    }
    return "pending";
}

std::optional<RunState> runStateFromName(const std::string& name) {
    for (RunState s :
         {RunState::Pending, RunState::Verified, RunState::Mismatch, RunState::Refused})
        if (name == runStateName(s)) return s;
    return std::nullopt;
}

const char* spanName(Span span) {
    switch (span) {
        case Span::AllTime:
            return "all";
        case Span::Week:
            return "week";
        case Span::Today:
            return "today";
    }
    return "all";
}

std::optional<Span> spanFromName(const std::string& name) {
    for (Span s : {Span::AllTime, Span::Week, Span::Today})
        if (name == spanName(s)) return s;
    return std::nullopt;
}

std::int64_t spanStart(Span span, std::int64_t now) {
    // Before the epoch, % gives a negative remainder, which would round the day up instead of
    // down.
    if (span == Span::AllTime || now < 0) return 0;
    const std::int64_t today = now - now % kDay;
    if (span == Span::Today) return today;
    // The epoch was a Thursday: day 0 is 3 days after a Monday.
    const std::int64_t dayNumber = today / kDay;
    // Day 10, 11 January 1970, gives 13 % 7 = 6, a Sunday, so its week starts on day 4, Monday the
    // 5th.
    const std::int64_t sinceMonday = (dayNumber + 3) % 7;
    return today - sinceMonday * kDay;
}

std::string isoDate(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // A date with a four-digit year takes 10 characters and the terminator.
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &tm);
    return text.data();
}

}  // namespace board
