#pragma once
// The autopilot's choice of lanes: over the floors still to pass it finds the cheapest way in
// sideways travel through their free lanes, and says which lane to head for now.

#include <array>
#include <optional>
#include <vector>

struct LanePlan {
    using Lanes = std::array<bool, 4>;  // free lanes of one floor
    struct Choice {
        int lane = 0;
        float lean = 0.f;  // off the lane centre, towards the lane after it
    };
    // floors: the floors still to pass, lowest first; x: the alien's centre; inFirst: the alien
    // is already level with the first floor's fire, so it can only slide through its open
    // lanes; lastPassage: the passage of the last floor, the one lane sure to lead on past it
    // (-1 when there is none yet). Nothing when no lane of the first floor can be reached.
    static std::optional<Choice> Choose(const std::vector<Lanes>& floors, float x, bool inFirst,
                                        int lastPassage);
};
