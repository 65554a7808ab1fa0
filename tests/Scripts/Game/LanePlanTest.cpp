// The autopilot's lane plan: a lane that chance left open on the last floor it reads must not lure
// the alien away from the passage, from which alone the next floor is sure to be reachable.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Game/LanePlan.h"
#include "Scripts/General/GameConstants.h"

namespace {

namespace Playfield = GameConstants::Playfield;
constexpr bool O = true, X = false;  // open, burning

float laneX(int lane) {
    return Playfield::kFirstLaneX + Playfield::kLaneWidth * static_cast<float>(lane);
}

TEST(LanePlanTest, EndsOnTheLastFloorsPassageRatherThanALaneChanceLeftOpen) {
    struct Case {
        const char* what;
        int from;
        bool inFirst;
        std::vector<LanePlan::Lanes> floors;  // lowest first, as far as the plan reads
        int passage;                          // the last floor's
        int lane;
    };
    const std::vector<Case> cases{
        // Staying put costs nothing, yet past the last floor lane 0 may be three lanes from
        // the next passage with one floor's height to slide.
        {"leaves a chance lane while the way is open",
         0,
         false,
         {{O, O, O, X}, {O, X, O, X}},
         2,
         2},
        {"stays on the passage", 2, false, {{O, O, O, X}, {O, X, O, X}}, 2, 2},
        {"keeps to the chance lane when fire bars the way",
         0,
         true,
         {{O, X, O, O}, {O, X, O, X}},
         2,
         0},
    };
    for (const Case& c : cases) {
        const auto choice = LanePlan::Choose(c.floors, laneX(c.from), c.inFirst, c.passage);
        ASSERT_TRUE(choice) << c.what;
        EXPECT_EQ(choice->lane, c.lane) << c.what;
    }
}

TEST(LanePlanTest, NothingWhenTheFirstFloorHasNoLaneWithinReach) {
    EXPECT_FALSE(LanePlan::Choose({{O, X, X, X}}, laneX(3), true, -1));
    EXPECT_FALSE(LanePlan::Choose({}, laneX(1), false, -1));
}

}  // namespace
