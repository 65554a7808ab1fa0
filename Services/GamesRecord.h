#pragma once
// What the desktop games service remembers, in its own file beside the save file: each
// leaderboard's best scores of this device with the day they were reached, and each
// achievement's progress.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct BoardEntry {
    std::int64_t score = 0;
    std::string date;  // YYYY-MM-DD, or empty when the day is not known

    bool operator==(const BoardEntry&) const = default;
};

struct AchievementState {
    double progress = 0.0;  // percent
    bool unlocked = false;
    std::string date;  // of the unlock

    bool operator==(const AchievementState&) const = default;
};

struct GamesRecord {
    std::map<std::string, std::vector<BoardEntry>> leaderboards;  // best first
    std::map<std::string, AchievementState> achievements;

    bool operator==(const GamesRecord&) const = default;
};

// What the game knows: a file keeps only these boards and achievements, and a board only the
// rows the game shows.
struct GamesRecordScope {
    std::set<std::string> leaderboards;
    std::set<std::string> achievements;
    std::size_t rowsPerBoard = 10;
};

// What the next save must do about the file that was read.
enum class GamesFileStanding {
    Replace,        // write over it
    SetAsideFirst,  // it could not be read or parsed, or needed mending: keep it beside first
    Untouchable,    // the system refuses it to us: never write over it
};

// Neither the reader nor the writer goes past this size.
inline constexpr std::size_t kMaxGamesFileBytes = 16u << 20;
// Set-aside copies of a damaged file kept beside it.
inline constexpr std::size_t kKeptDamagedGamesFiles = 3;

// No file: an empty record. Members of a near type or out of range take the nearest value they
// can hold, rows and achievements with nothing usable are left out, each with a warning; a file
// that cannot be read or parsed gives an empty record and a warning. *standing says what the
// next save must do first.
GamesRecord loadGamesRecord(const std::string& path, const GamesRecordScope& scope,
                            GamesFileStanding* standing = nullptr);
// The record a file's text holds (path names the file in warnings), or none when the text is
// no JSON object; *mended tells whether any member had to be mended.
std::optional<GamesRecord> parseGamesRecord(const std::string& text, const GamesRecordScope& scope,
                                            const std::string& path, bool* mended = nullptr);
// The file's text: compact JSON, one line.
std::string gamesRecordText(const GamesRecord& record);
// Compact and crash-safe, as the save file: the file is always the old record or the new one.
// A damaged file is first set aside (per *standing), an untouchable one is left alone. False,
// with a warning, when nothing was written.
bool saveGamesRecord(const GamesRecord& record, const std::string& path,
                     GamesFileStanding* standing = nullptr);
