#pragma once
// The player's own choices that are no part of the save record, kept in a small file of their
// own beside it: less motion (no camera jolts, no flashes), and whether the player has once
// got past a burning floor (until then every run shows the fire hint).

#include <nlohmann/json.hpp>

struct GameSettings {
    bool reducedMotion = false;
    bool firePassed = false;

    bool operator==(const GameSettings&) const = default;
};

// Members missing from the text keep their defaults; a member of the wrong type throws
// nlohmann::json::exception, so that the loader rejects a damaged file as a whole.
void to_json(nlohmann::ordered_json& j, const GameSettings& s);
void from_json(const nlohmann::ordered_json& j, GameSettings& s);
