#include "Scripts/Game/AutopilotPlanner.h"

#include <algorithm>
#include <cmath>

#include "Scripts/General/GameConstants.h"

namespace {
namespace Playfield = GameConstants::Playfield;

constexpr float kMaxTilt = 45.f;
constexpr std::array<float, 7> kTargets{-45.f, -30.f, -15.f, 0.f, 15.f, 30.f, 45.f};
// Room kept from the fire and the plank's ends: the plain and the kept way keep the most, the
// search tries with less if it must.
constexpr float kRoom = 1.2f;
constexpr std::array<float, 2> kSearchRooms{0.7f, 0.15f};
constexpr size_t kBeam = 600;
// The search keeps its states spread along the plank: at most this many in each stretch.
constexpr float kStretch = 3.f;
constexpr int kPerStretch = 30;
// Distinct states of the search: cells this large along the plank, in speed and in tilt.
constexpr float kCellAlong = 1.5f, kCellSpeed = 10.f, kCellTilt = 7.5f;
// The plain rule: degrees of tilt per unit off the goal and per unit/s of sideways speed.
constexpr float kTiltPerUnit = 2.f;
constexpr float kTiltPerSpeed = 0.8f;
// Braking along the plank the look-ahead counts on at its end, units/s^2.
constexpr float kBraking = 180.f;
constexpr float kFireMiddle = (Playfield::kFlameBottom + Playfield::kFlameTop) / 2.f;
constexpr float kFireHalfHeight = (Playfield::kFlameTop - Playfield::kFlameBottom) / 2.f;

float laneX(int lane) {
    return Playfield::kFirstLaneX + Playfield::kLaneWidth * static_cast<float>(lane);
}
}  // namespace

float AutopilotPlanner::TimeToRest(float distance, float speed) {
    // Turned so that the goal lies ahead.
    if (distance < 0.f) {
        distance = -distance;
        speed = -speed;
    }
    const float a = kBraking;
    if (speed < 0.f) {
        // Moving away: stop, then come back from rest.
        const float stop = -speed / a;
        return stop + 2.f * std::sqrt((distance + speed * speed / (2.f * a)) / a);
    }
    const float stopping = speed * speed / (2.f * a);
    if (stopping > distance) {
        // Too fast: it overshoots, stops and comes back.
        return speed / a + 2.f * std::sqrt((stopping - distance) / a);
    }
    // Speed up, then brake to rest on the goal.
    const float peak = std::sqrt(a * distance + speed * speed / 2.f);
    return (peak - speed) / a + peak / a;
}

float AutopilotPlanner::PlainTilt(const PlankModel::State& st, float goalX) {
    // Tilting up on the right (positive) slides the alien left; the speed term brakes it.
    return std::clamp(kTiltPerUnit * (st.pos.x - goalX) + kTiltPerSpeed * st.vel.x, -kMaxTilt,
                      kMaxTilt);
}

bool AutopilotPlanner::InFire(engine::Vec2 c, const Band* first, const Band* last, float room) {
    const float r = Playfield::kSensorRadius + room;
    for (const Band* b = first; b != last; ++b) {
        const float dy = std::fabs(c.y - b->y) - kFireHalfHeight;
        if (dy >= r) continue;
        const float ey = std::max(dy, 0.f);
        for (int j = 0; j < 4; ++j) {
            if (!b->burning[static_cast<size_t>(j)]) continue;
            const float ex = std::max(std::fabs(c.x - laneX(j)) - Playfield::kFlameHalfWidth, 0.f);
            if (ex * ex + ey * ey < r * r) return true;
        }
    }
    return false;
}

bool AutopilotPlanner::InFire(engine::Vec2 c, const std::vector<Floor>& floors, float drop,
                              float room) {
    const float r = Playfield::kSensorRadius + room;
    for (const Floor& f : floors) {
        const float dy = std::fabs(c.y - (f.y - drop + kFireMiddle)) - kFireHalfHeight;
        if (dy >= r) continue;
        const float ey = std::max(dy, 0.f);
        for (int j = 0; j < 4; ++j) {
            if (!f.burning[static_cast<size_t>(j)]) continue;
            const float ex = std::max(std::fabs(c.x - laneX(j)) - Playfield::kFlameHalfWidth, 0.f);
            if (ex * ex + ey * ey < r * r) return true;
        }
    }
    return false;
}

void AutopilotPlanner::gatherNear(float steepest) {
    // Short of the fall-off, at a tilt no steeper than this, the sensor stays within this of
    // the pivot's height; a floor whose fire band is further off cannot burn it (one unit for
    // rounding). The same test as the public InFire's.
    constexpr float kRadians = 3.14159265f / 180.f;
    const float rise = std::sin(std::min(steepest, 90.f) * kRadians);
    const float reach = s_->fallOff * rise + s_->model.slideHeight + s_->model.sensorDrop +
                        kFireHalfHeight + Playfield::kSensorRadius + kRoom + 1.f;
    near_.clear();
    for (size_t step = 0; step <= kSteps; ++step) {
        nearFrom_[step] = near_.size();
        for (const Floor& f : s_->floors) {
            const float band = f.y - drop_[step] + kFireMiddle;
            const bool burns =
                std::find(f.burning.begin(), f.burning.end(), true) != f.burning.end();
            if (burns && std::fabs(band - s_->model.pivot.y) < reach) {
                near_.push_back({band, f.burning});
            }
        }
    }
    nearFrom_[kSteps + 1] = near_.size();
}

bool AutopilotPlanner::clearAt(const PlankModel::State& st, int step, float room) const {
    if (std::fabs(s_->model.translation(st)) > s_->fallOff - 1.f - room) return false;
    const size_t k = static_cast<size_t>(step);
    return !InFire(s_->model.sensor(st), near_.data() + nearFrom_[k],
                   near_.data() + nearFrom_[k + 1], room);
}

bool AutopilotPlanner::stoppable(const PlankModel::State& st, float room) const {
    // At the end of the look-ahead the alien must still be able to stop before an end.
    const float t = s_->model.translation(st), v = s_->model.slideSpeed(st);
    return std::fabs(t + v * std::fabs(v) / (2.f * kBraking)) < s_->fallOff - 1.f - room;
}

int AutopilotPlanner::follow(PlankModel::State st, const std::array<float, kSteps + 1>* way,
                             float room, std::array<float, kSteps + 1>& taken) const {
    for (int step = 1; step <= kSteps; ++step) {
        // The plain rule, like a player, looks again only as often as the search chooses.
        if (way) {
            taken[static_cast<size_t>(step)] = (*way)[static_cast<size_t>(step)];
        } else if ((step - 1) % kStepsPerChoice == 0) {
            taken[static_cast<size_t>(step)] = PlainTilt(st, s_->goalX);
        } else {
            taken[static_cast<size_t>(step)] = taken[static_cast<size_t>(step - 1)];
        }
        s_->model.step(st, taken[static_cast<size_t>(step)]);
        if (!clearAt(st, step, room)) return step - 1;
    }
    return stoppable(st, room) ? kSteps : kSteps - 1;
}

void AutopilotPlanner::keepSpread(std::vector<Node>& nodes) const {
    std::sort(nodes.begin(), nodes.end(),
              [](const Node& a, const Node& b) { return a.score < b.score; });
    // A clear state is short of the fall-off, some ten stretches either side of the middle.
    std::array<int, 64> inStretch{};
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size() && kept < kBeam; ++i) {
        const int stretch =
            static_cast<int>(std::floor(s_->model.translation(nodes[i].state) / kStretch));
        if (++inStretch[static_cast<size_t>(std::clamp(stretch + 32, 0, 63))] > kPerStretch) {
            continue;
        }
        nodes[kept++] = nodes[i];
    }
    nodes.resize(kept);
}

int AutopilotPlanner::search(const PlankModel::State& start, float room,
                             std::array<float, kSteps + 1>& taken) {
    levels_.resize(kChoices + 1);
    for (auto& l : levels_) l.clear();
    levels_[0].push_back({start, -1, 0.f, 0.f});
    int reached = 0;
    for (int c = 0; c < kChoices; ++c) {
        std::vector<Node>& next = levels_[static_cast<size_t>(c + 1)];
        cells_.clear();
        const int first = 1 + c * kStepsPerChoice;
        for (size_t p = 0; p < levels_[static_cast<size_t>(c)].size(); ++p) {
            const Node& from = levels_[static_cast<size_t>(c)][p];
            for (float target : kTargets) {
                PlankModel::State st = from.state;
                bool clear = true;
                for (int step = first; step < first + kStepsPerChoice && clear; ++step) {
                    s_->model.step(st, target);
                    clear = clearAt(st, step, room);
                }
                if (!clear) continue;
                if (c + 1 == kChoices && !stoppable(st, room)) continue;
                // The sooner it could rest at the goal the better; one state per cell.
                const float score = TimeToRest(s_->goalX - st.pos.x, st.vel.x);
                const auto q = [](float v, float unit) {
                    return static_cast<std::uint64_t>(
                        static_cast<std::int64_t>(std::lround(v / unit)) & 0xFFFF);
                };
                const std::uint64_t key = q(s_->model.translation(st), kCellAlong) << 32 |
                                          q(s_->model.slideSpeed(st), kCellSpeed) << 16 |
                                          q(st.tilt, kCellTilt);
                const auto [it, added] = cells_.try_emplace(key, static_cast<int>(next.size()));
                if (added) {
                    next.push_back({st, static_cast<int>(p), target, score});
                } else if (score < next[static_cast<size_t>(it->second)].score) {
                    next[static_cast<size_t>(it->second)] = {st, static_cast<int>(p), target,
                                                             score};
                }
            }
        }
        if (next.empty()) break;
        reached = c + 1;
        if (next.size() > kBeam) keepSpread(next);
    }
    if (reached == 0) return 0;
    // The best state of the deepest level reached, traced back to its first choice.
    const std::vector<Node>& last = levels_[static_cast<size_t>(reached)];
    int at = static_cast<int>(
        std::min_element(last.begin(), last.end(),
                         [](const Node& a, const Node& b) { return a.score < b.score; }) -
        last.begin());
    for (int c = reached; c > 0; --c) {
        const Node& n = levels_[static_cast<size_t>(c)][static_cast<size_t>(at)];
        for (int k = 0; k < kStepsPerChoice; ++k) {
            taken[static_cast<size_t>(1 + (c - 1) * kStepsPerChoice + k)] = n.target;
        }
        at = n.parent;
    }
    for (int step = 1 + reached * kStepsPerChoice; step <= kSteps; ++step) {
        taken[static_cast<size_t>(step)] = taken[static_cast<size_t>(step - 1)];
    }
    return reached == kChoices ? kSteps : reached * kStepsPerChoice;
}

int AutopilotPlanner::searchAll(const PlankModel::State& start,
                                std::array<float, kSteps + 1>& taken) {
    int best = -1;
    std::array<float, kSteps + 1> tried{};
    for (float room : kSearchRooms) {
        const int steps = search(start, room, tried);
        if (steps > best) {
            best = steps;
            taken = tried;
            keptRoom_ = room;
        }
        if (steps == kSteps) break;
    }
    return best;
}

AutopilotPlanner::Plan AutopilotPlanner::plan(const Situation& s) {
    s_ = &s;
    // The floors' way down, one unit per second faster each step up to full speed.
    float speed = s.scrollSpeed, drop = 0.f;
    drop_[0] = 0.f;
    for (size_t i = 1; i < drop_.size(); ++i) {
        drop += speed * s.model.dt;
        drop_[i] = drop;
        speed = std::min(speed + 1.f, s.fullSpeed);
    }
    // The next step's target is already set.
    PlankModel::State start = s.state;
    s.model.step(start, s.nextTarget);
    // Every target eases the tilt towards itself, and none is steeper than the bound.
    gatherNear(std::max({kMaxTilt, std::fabs(start.tilt), std::fabs(s.nextTarget)}));

    std::array<float, kSteps + 1> taken{};
    Plan result;
    if (follow(start, nullptr, kRoom, taken) == kSteps) {
        result = {taken[1], Way::Plain, kSteps};
        keptRoom_ = kRoom;
    } else if (const int kept = haveKept_ ? follow(start, &kept_, keptRoom_, taken) : 0;
               kept >= kStepsKept) {
        result = {taken[1], Way::Kept, kept};
    } else {
        ++searches_;
        const int best = searchAll(start, taken);
        result = {taken[1], best == kSteps ? Way::Searched : Way::Blocked, best};
    }
    ++plans_;
    haveKept_ = result.way != Way::Blocked;
    if (haveKept_) {
        for (size_t i = 1; i < kSteps; ++i) kept_[i] = taken[i + 1];
        kept_[kSteps] = taken[kSteps];
    }
    result.target = std::clamp(result.target, -kMaxTilt, kMaxTilt);
    return result;
}
