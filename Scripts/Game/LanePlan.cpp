#include "Scripts/Game/LanePlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Scripts/General/GameConstants.h"

namespace {
namespace Playfield = GameConstants::Playfield;

// The plan's extra weight on sideways travel for each floor it is put off by.
constexpr float kLaterSlide = 0.25f;
// A little weight on the edge lanes: an open end is near.
constexpr float kEdgeCost = 0.3f;
// A lane between two fires is safe 7.6 either side of its centre (the flames are 11 wide, the
// alien's sensor 2.6 round): waiting this far off centre shortens the next slide.
constexpr float kLean = 5.f;
constexpr float kNone = 1e9f;

// What a slide of this many lanes between two floors costs. One floor's height is time for
// about one lane: beyond that the cost climbs steeply, so that a plan spreads a long slide over
// the floors before it rather than trusting a lane that chance left open.
float slideCost(float lanes) {
    const float beyond = std::max(lanes - 1.f, 0.f);
    return lanes + 4.f * beyond * beyond;
}

float edgeCost(int lane) {
    return lane == 0 || lane == 3 ? kEdgeCost : 0.f;
}

float laneX(int lane) {
    return Playfield::kFirstLaneX + Playfield::kLaneWidth * static_cast<float>(lane);
}

bool pathFree(const LanePlan::Lanes& f, int a, int b) {
    for (int j = std::min(a, b); j <= std::max(a, b); ++j) {
        if (!f[static_cast<size_t>(j)]) return false;
    }
    return true;
}
}  // namespace

std::optional<LanePlan::Choice> LanePlan::Choose(const std::vector<Lanes>& floors, float x,
                                                 bool inFirst, int lastPassage) {
    if (floors.empty()) return std::nullopt;
    const int here = std::clamp(
        static_cast<int>(std::floor((x - Playfield::kFirstLaneX) / Playfield::kLaneWidth + 0.5f)),
        0, 3);
    // Cheapest sideways travel, soonest.
    const size_t n = floors.size();
    std::vector<std::array<float, 4>> cost(n);
    std::vector<std::array<int, 4>> from(n);
    for (int l = 0; l < 4; ++l) {
        const bool ok =
            floors[0][static_cast<size_t>(l)] && (!inFirst || pathFree(floors[0], here, l));
        cost[0][static_cast<size_t>(l)] =
            ok ? slideCost(std::fabs(laneX(l) - x) / Playfield::kLaneWidth) + edgeCost(l) : kNone;
    }
    for (size_t k = 1; k < n; ++k) {
        for (int l = 0; l < 4; ++l) {
            cost[k][static_cast<size_t>(l)] = kNone;
            if (!floors[k][static_cast<size_t>(l)]) continue;
            for (int p = 0; p < 4; ++p) {
                const float c = cost[k - 1][static_cast<size_t>(p)];
                if (c >= kNone || !pathFree(floors[k - 1], p, l)) continue;
                // A slide put off to a later floor has less time left: moving early is cheaper.
                const float later = 1.f + kLaterSlide * static_cast<float>(k);
                const float total =
                    c + later * slideCost(static_cast<float>(std::abs(l - p))) + edgeCost(l);
                if (total < cost[k][static_cast<size_t>(l)]) {
                    cost[k][static_cast<size_t>(l)] = total;
                    from[k][static_cast<size_t>(l)] = p;
                }
            }
        }
    }
    // Past the last floor read only its passage is sure to lead on: the next passage can come in
    // any lane, with the floors below it opened between it and this one. A lane that chance left
    // open elsewhere may be a slide too long away, so the plan ends on the passage if it can.
    if (lastPassage >= 0 && lastPassage < 4) {
        const float later = 1.f + kLaterSlide * static_cast<float>(n);
        for (int l = 0; l < 4; ++l) {
            float& c = cost[n - 1][static_cast<size_t>(l)];
            // A lane the last floor leaves open to its passage can still follow it anywhere.
            if (c < kNone && !pathFree(floors[n - 1], l, lastPassage)) {
                c += later * slideCost(static_cast<float>(std::abs(l - lastPassage)));
            }
        }
    }
    // Walk back from the best last lane to the lanes of the first floors.
    size_t last = n - 1;
    while (last > 0 && *std::min_element(cost[last].begin(), cost[last].end()) >= kNone) --last;
    int lane = static_cast<int>(std::min_element(cost[last].begin(), cost[last].end()) -
                                cost[last].begin());
    if (cost[last][static_cast<size_t>(lane)] >= kNone) return std::nullopt;
    std::vector<int> lanes(last + 1);
    for (size_t k = last + 1; k-- > 0;) {
        lanes[k] = lane;
        if (k > 0) lane = from[k][static_cast<size_t>(lane)];
    }
    // Head for the farthest planned lane whose way from here is open on every floor still to
    // pass before it: the alien sets off as early as the fire allows.
    Choice choice{lanes[0], 0.f};
    size_t reach = 0;
    for (size_t k = 1; k < lanes.size(); ++k) {
        bool open = true;
        for (size_t i = 0; i < k && open; ++i) open = pathFree(floors[i], here, lanes[k]);
        if (!open) break;
        choice.lane = lanes[k];
        reach = k;
    }
    // Held in a lane by the fire, wait on its side towards the next lane.
    if (reach + 1 < lanes.size() && lanes[reach + 1] != choice.lane) {
        choice.lean = lanes[reach + 1] > choice.lane ? kLean : -kLean;
    }
    return choice;
}
