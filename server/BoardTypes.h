#pragma once
// What the board keeps: accounts, submitted runs and what their replays computed, the rows of
// a board and the achievements granted. Plain types shared by the stores and the HTTP layer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board {

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::int64_t createdAt = 0;  // seconds since the epoch, UTC
};

// What a submission says of its run, beside the run's own bytes.
struct RunClaim {
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t artDensity = 0;  // pixels per world unit
    std::int32_t alien = 0;
    std::int64_t score = 0;
    std::int32_t floors = 0;
    bool operator==(const RunClaim&) const = default;
};

// What a replay found.
struct Verdict {
    enum class Outcome {
        Verified,  // the replay ends at the claimed score and floors
        Mismatch,  // the replay ran and disagrees with the claim: kept for inspection
        Refused,   // not replayed or stopped: unknown version, bad inputs, a bound passed
    };
    Outcome outcome = Outcome::Refused;
    std::string reason;  // empty when verified
    std::int64_t score = 0;
    std::int32_t floors = 0;
    std::uint64_t frames = 0;
};
const char* outcomeName(Verdict::Outcome outcome);

enum class RunState { Pending, Verified, Mismatch, Refused };
const char* runStateName(RunState state);
std::optional<RunState> runStateFromName(const std::string& name);

struct RunStatus {
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    RunState state = RunState::Pending;
    RunClaim claim;
    std::int64_t receivedAt = 0;
    std::optional<Verdict> verdict;  // once replayed
};

// A run waiting for its replay, as a worker takes it.
struct WorkItem {
    std::int64_t runId = 0;
    std::int64_t accountId = 0;
    std::int32_t attempts = 0;  // takes before this one
    RunClaim claim;
    std::vector<std::uint8_t> data;
};

enum class Span { AllTime, Week, Today };
const char* spanName(Span span);
std::optional<Span> spanFromName(const std::string& name);
// The first second that counts for the span at `now` (UTC): the epoch, the week's Monday
// 00:00, today's 00:00.
std::int64_t spanStart(Span span, std::int64_t now);

struct BoardRow {
    std::int64_t rank = 0;  // 1 is the top
    std::int64_t accountId = 0;
    std::string name;
    std::int64_t score = 0;
    std::int64_t at = 0;  // when the run was received
};

struct BoardQuery {
    std::int64_t since = 0;
    int top = 10;
    std::int64_t accountId = 0;  // 0: nobody's own row
    int around = 2;              // rows above and below the player's
};

struct BoardPage {
    std::vector<BoardRow> top;
    std::optional<BoardRow> player;
    std::vector<BoardRow> around;  // the player's neighbours, the player's row among them
};

struct Grant {
    std::string achievementId;
    std::int64_t runId = 0;
    std::int64_t at = 0;
};

// A date as YYYY-MM-DD, UTC.
std::string isoDate(std::int64_t secondsSinceEpoch);

}  // namespace board
