#pragma once
// The save record: everything the game keeps between launches, in the order of the file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

struct GameInfos {
    std::int32_t bestScore = 0;
    std::int32_t quelAlien = 0;
    std::vector<bool> alienLocked;
    bool privacyPolicyAccepted = false;
    std::int32_t rateCount = 0;
    bool playMusic = true;
    bool playSounds = true;
    std::vector<bool> achievementsScore;

    bool operator==(const GameInfos&) const = default;
};

// Members missing from the text keep their defaults; a member of the wrong type throws
// nlohmann::json::exception, so that the loader can reject a damaged file as a whole.
void to_json(nlohmann::ordered_json& j, const GameInfos& g);
void from_json(const nlohmann::ordered_json& j, GameInfos& g);
