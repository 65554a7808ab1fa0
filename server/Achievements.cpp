/*
 * Keeps the score thresholds in one table, built on the first call, and collects the identifiers a
 * score reaches.
 */
#include "server/Achievements.h"

namespace board {

const std::vector<AchievementRule>& achievementRules() {
    // The game's thresholds (50, 100 and 150 points) and identifiers (GPGSIds.cpp).
    static const std::vector<AchievementRule> rules = {
        {50, "Kq7Rz2VbW1LmN8xTAB"},
        {100, "Kq7Rz2VbW1LmN8xTAC"},
        {150, "Kq7Rz2VbW1LmN8xTAD"},
    };
    return rules;
}

std::vector<std::string> achievementsFor(std::int64_t score) {
    std::vector<std::string> out;
    // A threshold counts once equalled: 100 earns the first two, 99 only the first.
    for (const AchievementRule& r : achievementRules())
        if (score >= r.score) out.emplace_back(r.id);
    return out;
}

}  // namespace board
