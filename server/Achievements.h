#pragma once
// The achievements a verified run earns, by the score its replay reached: the game's own
// three, with the identifiers the game reports them under.

#include <cstdint>
#include <string>
#include <vector>

namespace board {

struct AchievementRule {
    std::int64_t score;
    const char* id;
};

const std::vector<AchievementRule>& achievementRules();
// Every achievement a run of that score earns (an account keeps each once).
std::vector<std::string> achievementsFor(std::int64_t score);

}  // namespace board
