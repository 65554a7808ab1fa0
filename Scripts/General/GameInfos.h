#pragma once
// The save record: everything the game keeps between launches, in the order of the file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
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

void to_json(nlohmann::ordered_json& j, const GameInfos& g);
// The record a JSON object holds: members missing from it keep their defaults, and each member
// that had to be mended (a near type, a value out of range, nothing usable) adds a line to
// `mended` (RecordReader). The game's own ranges (the roster, negative counts) are Variables'.
void readRecord(const nlohmann::ordered_json& j, GameInfos& g, std::vector<std::string>& mended);
