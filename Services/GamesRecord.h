#pragma once
// What the desktop games service remembers, in its own file beside the save file: each
// leaderboard's best scores of this device with the day they were reached, and each
// achievement's progress.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct BoardEntry {
    std::int64_t score = 0;
    std::string date;  // YYYY-MM-DD
};

struct AchievementState {
    double progress = 0.0;  // percent
    bool unlocked = false;
    std::string date;  // of the unlock
};

struct GamesRecord {
    std::map<std::string, std::vector<BoardEntry>> leaderboards;  // best first
    std::map<std::string, AchievementState> achievements;
};

// No file: an empty record. A damaged one: an empty record and a warning; the next save
// replaces it with a whole file.
GamesRecord loadGamesRecord(const std::string& path);
// Crash-safe, as the save file: the file is always the old record or the new one. False, with
// a warning, when it cannot be written.
bool saveGamesRecord(const GamesRecord& record, const std::string& path);
