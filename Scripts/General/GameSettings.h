#pragma once
// The player's own choices that are no part of the save record, kept in a small file of their
// own beside it: less motion (no camera jolts, no flashes), and whether the player has once
// got past a burning floor (until then every run shows the fire hint).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct GameSettings {
    bool reducedMotion = false;
    bool firePassed = false;

    bool operator==(const GameSettings&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GameSettings& s);
// As the save record's: missing members keep their defaults, mended ones are noted.
void readRecord(const nlohmann::ordered_json& j, GameSettings& s, std::vector<std::string>& mended);
