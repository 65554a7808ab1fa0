// The level generator: the lane plan, the floors it builds over the whole planned range and
// beyond, the reachability rule, the sideways paths, re-rolls and the haven window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "GameWorld.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/LevelsScript.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Row = LevelsScript::Row;

// The floors alone: a camera at the origin and the floors' part of the play scene (H = 126).
struct Floors {
    explicit Floors(std::uint32_t seed) : engine(quietConfig()) {
        engine::Log::setEcho(false);
        engine::Random::seed(seed);
        engine.registerScene("Floors", [](engine::Scene& s) {
            Scenes::camera(s, 63.f);
            GameSceneRefs refs;
            buildLevels(s, refs);
        });
        engine.scenes().loadNow("Floors");
        engine.frame(1.f / 60.f);
        levels = engine.scenes().current()->findByName("Levels")->getComponent<LevelsScript>();
    }
    int lowest() const { return (levels->etage - levels->combienLevels) % levels->combienLevels; }
    // The lowest floor leaves the screen and comes back on top as the next floor.
    void climb() { levels->MonteNiveau(lowest()); }
    void climbTo(int floor) {
        while (levels->etage < floor) climb();
    }
    const Row& row(int floor) const { return levels->levelsTab[static_cast<size_t>(floor)]; }
    Row& row(int floor) { return levels->levelsTab[static_cast<size_t>(floor)]; }
    int passage(int floor) const { return levels->alienPositions[static_cast<size_t>(floor)]; }
    // The level object that shows this floor (built floors that are still on screen).
    engine::GameObject& objectOf(int floor) const {
        return *levels->gameObjectsLevels[static_cast<size_t>((floor - 1) % levels->combienLevels)];
    }
    // The lanes whose flame the object of this floor shows.
    Row shown(int floor) const {
        Row r{};
        for (int j = 0; j < 4; ++j) r[j] = objectOf(floor).child(j)->activeSelf() ? 1 : 0;
        return r;
    }

    engine::Engine engine;
    LevelsScript* levels = nullptr;
};

Row burning(const Row& r) {
    Row b{};
    for (int j = 0; j < 4; ++j) b[j] = r[j] == 1 ? 1 : 0;
    return b;
}

// ---- The lane plan ----

bool drawsAt(int floor) {
    return (floor >= 10 && floor <= 46 && (floor - 10) % 3 == 0) || (floor >= 48 && floor % 2 == 0);
}

TEST(LevelsPlanTest, PassagesFollowTheStepsOfTheClimb) {
    bool edgeJumpAfter129 = false;
    std::set<int> lanesAfter129;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        LevelsScript plan;
        plan.ChargeAlienTab();
        const auto& p = plan.alienPositions;
        ASSERT_EQ(plan.levelsTab.size(), 10000u);
        ASSERT_EQ(p.size(), 10008u);
        for (int f = 0; f <= 9; ++f) ASSERT_EQ(p[f], 11) << f;
        for (int f = 1; f < static_cast<int>(p.size()); ++f) {
            const int now = p[f], last = p[f - 1];
            ASSERT_TRUE(drawsAt(f) || now == last) << "floor " << f << " seed " << seed;
            ASSERT_TRUE(f < 8 || f > 57 || (now >= 10 && now <= 12)) << f;
            ASSERT_TRUE(f < 58 || (now >= 0 && now <= 3)) << f;
            // From floor 58 a pair gives way to one of its own lanes and a lane moves by one at
            // most; from floor 79 the only limit is no jump from one edge to the other.
            const bool fromPair = last >= 10 && (now == last - 10 || now == last - 9);
            ASSERT_TRUE(f < 58 || f > 78 || fromPair || (last < 10 && std::abs(now - last) <= 1))
                << f;
            ASSERT_TRUE(f < 79 || f > 128 || std::abs(now - last) != 3) << f;
            if (f >= 129) {
                edgeJumpAfter129 = edgeJumpAfter129 || std::abs(now - last) == 3;
                lanesAfter129.insert(now);
            }
        }
        for (const Row& r : plan.levelsTab) ASSERT_EQ(r, (Row{5, 5, 5, 5}));
    }
    EXPECT_TRUE(edgeJumpAfter129);
    EXPECT_EQ(lanesAfter129, (std::set<int>{0, 1, 2, 3}));
}

// ---- The reachability rule ----

TEST(LevelsReachabilityTest, ANewFloorKeepsAnOpenLaneWithinReach) {
    struct Case {
        Row below, row;
        bool reachable;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {1, 1, 0, 0}, false, "open run 0-1 below, fire over all of it"},
        {{0, 0, 1, 1}, {1, 0, 1, 1}, true, "lane 1 open above the run"},
        {{0, 0, 1, 1}, {1, 5, 1, 1}, true, "an untouched lane is open"},
        {{1, 1, 0, 0}, {0, 1, 1, 1}, false, "run 2-3 below, only lane 0 open"},
        {{0, 0, 0, 0}, {1, 1, 1, 1}, true, "all four lanes open below impose nothing"},
        {{0, 5, 0, 5}, {1, 1, 1, 1}, true, "untouched lanes join the run: all four open"},
        {{5, 5, 5, 5}, {1, 1, 1, 1}, true, "no kept-free lane below"},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, true, "nothing open below"},
        {{0, 1, 1, 0}, {1, 1, 1, 0}, false, "two runs: lane 0's has no open lane"},
        {{0, 1, 1, 0}, {0, 1, 1, 0}, true, "two runs, each with an open lane"},
        {{5, 0, 1, 1}, {0, 1, 1, 1}, true, "run 0-1 through an untouched lane"},
        {{1, 0, 1, 1}, {0, 1, 0, 0}, false, "a lone free lane needs that very lane"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelsScript::IsReachable(c.below, c.row), c.reachable) << c.what;
    }
}

// ---- Floors over the whole planned range ----

// Checks every floor of one climb to `top`, as it is built and once the floors above it are
// built too (which may open more of it).
void checkClimb(std::uint32_t seed, int top) {
    Floors w(seed);
    LevelsScript& l = *w.levels;
    ASSERT_EQ(l.combienLevels, 12);
    ASSERT_EQ(l.etage, 12);
    // At start: floors 1 to 6 show no flame, except that the lowest object shows lane 0.
    EXPECT_EQ(w.shown(1), (Row{1, 0, 0, 0}));
    for (int f = 2; f <= 6; ++f) EXPECT_EQ(w.shown(f), (Row{0, 0, 0, 0})) << f;
    for (int f = 7; f <= 12; ++f) EXPECT_EQ(w.shown(f), burning(w.row(f))) << f;

    while (l.etage < top) {
        const Row twoBelowBefore = w.row(l.etage - 1);
        w.climb();
        const int f = l.etage;
        // From floor 30 on, the floor two below changes only where the new floor is out of reach
        // from it.
        if (f >= 30 && w.row(f - 2) != twoBelowBefore) {
            ASSERT_TRUE(LevelsScript::OutOfReach(twoBelowBefore, w.row(f))) << "floor " << f;
            ASSERT_NE(w.passage(f), w.passage(f - 1)) << "floor " << f;
        }
        ASSERT_TRUE(LevelsScript::IsReachable(w.row(f - 1), w.row(f))) << "floor " << f;
        ASSERT_NE(w.row(f)[w.passage(f)], 1) << "passage on fire, floor " << f;
        // The objects show their rows, including the floors below that a sideways path opened.
        for (int g = f - 2; g <= f; ++g) ASSERT_EQ(w.shown(g), burning(w.row(g))) << g;
        if (f >= 100) {
            const float x = 140.f + 50.f * static_cast<float>(std::max(0, (f - 101) / 50));
            ASSERT_EQ(l.vecHavreDePaix, (engine::Vec2{x, x + 10.f})) << "after floor " << f;
        }
    }
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(std::count(w.row(f).begin(), w.row(f).end(), 1), 0) << "fire on floor " << f;
    }
    const Row& seventh = w.row(7);
    EXPECT_NE(seventh[1], 1);
    EXPECT_NE(seventh[2], 1);
    EXPECT_TRUE(seventh[0] == 1 || seventh[3] == 1);
    for (int f = 7; f <= top; ++f) {
        ASSERT_NE(w.row(f)[w.passage(f)], 1) << "passage on fire, floor " << f;
        ASSERT_TRUE(LevelsScript::IsReachable(w.row(f - 1), w.row(f))) << "floor " << f;
    }
}

TEST(LevelsClimbTest, WholePlannedRangeOverSeveralSeeds) {
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        checkClimb(seed, 9999);
    }
}

TEST(LevelsClimbTest, FirstFloorsOverManySeeds) {
    for (std::uint32_t seed = 100; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        checkClimb(seed, 260);
        if (HasFatalFailure()) return;
    }
}

TEST(LevelsClimbTest, TheSameSeedBuildsTheSameFloors) {
    // One after the other: a scene has one pool, and both draw from the one global generator.
    auto climb = [] {
        Floors w(77);
        w.climbTo(600);
        return std::make_pair(w.levels->levelsTab, w.levels->alienPositions);
    };
    EXPECT_EQ(climb(), climb());
}

// Fire grows with the floor number, with easier stretches in the haven windows. Each floor
// here is built over an open floor with the passage kept in place, so that neither a sideways
// path nor a re-roll changes what it drew.
TEST(LevelsClimbTest, FireIsDrawnWithTheChanceOfItsStretch) {
    struct Stretch {
        int from, to;  // floors, inclusive
        double chance;
    };
    const Stretch stretches[] = {{58, 69, 0.75},   {70, 99, 0.9},   {100, 139, 1.0},
                                 {140, 149, 0.75}, {150, 189, 1.0}, {190, 199, 0.75},
                                 {200, 239, 1.0},  {240, 249, 0.75}};
    std::vector<long> fire(std::size(stretches)), lanes(std::size(stretches));
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Floors w(seed);
        LevelsScript& l = *w.levels;
        w.climbTo(56);
        while (l.etage < 249) {
            w.row(l.etage) = {0, 0, 0, 0};
            l.alienPositions[static_cast<size_t>(l.etage + 1)] = w.passage(l.etage);
            w.climb();
            const int f = l.etage;
            for (size_t s = 0; s < std::size(stretches); ++s) {
                if (f < stretches[s].from || f > stretches[s].to) continue;
                for (int j = 0; j < 4; ++j) {
                    if (j == w.passage(f)) continue;
                    ++lanes[s];
                    fire[s] += w.row(f)[j] == 1;
                }
            }
        }
    }
    for (size_t s = 0; s < std::size(stretches); ++s) {
        const double share = static_cast<double>(fire[s]) / static_cast<double>(lanes[s]);
        EXPECT_NEAR(share, stretches[s].chance, 0.04) << "floors from " << stretches[s].from;
    }
}

// ---- Beyond the planned range ----

TEST(LevelsClimbTest, ThePlanGrowsBeforeItRunsOut) {
    Floors w(4242);
    LevelsScript& l = *w.levels;
    w.climbTo(9999);
    EXPECT_EQ(l.maxEtage, 10000);
    w.climbTo(20050);
    EXPECT_EQ(l.maxEtage, 30000);
    EXPECT_EQ(l.levelsTab.size(), 30000u);
    EXPECT_EQ(l.alienPositions.size(), 30008u);
    for (int f = 9990; f <= 20050; ++f) {
        ASSERT_NE(w.row(f)[w.passage(f)], 1) << f;
        ASSERT_TRUE(LevelsScript::IsReachable(w.row(f - 1), w.row(f))) << f;
        // Above floor 129 the passage is any lane, drawn anew every second floor.
        ASSERT_TRUE(w.passage(f) >= 0 && w.passage(f) <= 3) << f;
        ASSERT_TRUE(f % 2 == 0 || w.passage(f) == w.passage(f - 1)) << f;
    }
    for (int f = 20051; f < 30008; ++f) ASSERT_TRUE(w.passage(f) >= 0 && w.passage(f) <= 3) << f;
    EXPECT_EQ(l.vecHavreDePaix.x, 140.f + 50.f * static_cast<float>((20050 - 101) / 50));
}

// ---- Building one floor, from a prepared state ----

TEST(LevelsChangeTest, SidewaysPathOpensTheFloorsBelow) {
    // The passage moves from lane `from` on the floor below to `passage`: the floor below opens
    // between the two lanes (a pair's other lane through the new floor's free lanes). Below floor
    // 30 the floor two below opens the same way; from there on only where the new floor is out of
    // reach from it, an edge lane from the other with nothing open between.
    struct Case {
        int floor;
        int from;
        int passage;
        Row twoBelow;  // as built
        bool twoBelowOpens;
    };
    const Case cases[] = {
        {20, 0, 2, {0, 1, 1, 1}, true},   {29, 0, 2, {0, 1, 1, 1}, true},
        {40, 0, 2, {0, 1, 1, 1}, false},  {40, 0, 11, {0, 1, 1, 1}, false},
        {30, 0, 1, {0, 1, 1, 1}, false},  {300, 0, 2, {0, 1, 1, 1}, false},
        {300, 0, 3, {0, 1, 1, 1}, true},  {300, 3, 0, {1, 1, 1, 0}, true},
        {300, 0, 3, {0, 0, 1, 1}, false},  // lane 1 open two below: two lanes to go
        {300, 0, 3, {0, 1, 1, 0}, false},  // lane 3 open two below already
        {40, 0, 12, {0, 1, 1, 1}, false},  // the pair's lane 2 is two lanes away
    };
    for (const Case& c : cases) {
        std::set<int> resolved;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "floor " << c.floor << " from " << c.from
                                            << " passage " << c.passage << " seed " << seed);
            Floors w(seed);
            w.climbTo(c.floor - 1);
            LevelsScript& l = *w.levels;
            l.alienPositions[static_cast<size_t>(c.floor - 1)] = c.from;
            l.alienPositions[static_cast<size_t>(c.floor)] = c.passage;
            Row below{1, 1, 1, 1};
            below[static_cast<size_t>(c.from)] = 0;
            w.row(c.floor - 1) = below;
            w.row(c.floor - 2) = c.twoBelow;
            const Row shownTwoBelow = w.shown(c.floor - 2);
            w.climb();
            const int p = w.passage(c.floor);
            resolved.insert(p);
            const int a = std::min(c.from, p), b = std::max(c.from, p);
            Row opened = below;
            for (int j = a; j <= b; ++j) opened[static_cast<size_t>(j)] = 0;
            // A pair's other lane is free on the new floor, so it opens below too.
            if (c.passage >= 10) opened[static_cast<size_t>(c.passage - 10)] = 0;
            if (c.passage >= 10) opened[static_cast<size_t>(c.passage - 9)] = 0;
            EXPECT_EQ(w.row(c.floor - 1), opened);
            EXPECT_EQ(w.shown(c.floor - 1), burning(opened));
            Row twoBelow = c.twoBelow;
            if (c.twoBelowOpens) {
                for (int j = a; j <= b; ++j) twoBelow[static_cast<size_t>(j)] = 0;
                if (c.floor < 30 && c.passage >= 10) {
                    twoBelow[static_cast<size_t>(c.passage - 10)] = 0;
                    twoBelow[static_cast<size_t>(c.passage - 9)] = 0;
                }
            }
            EXPECT_EQ(w.row(c.floor - 2), twoBelow);
            EXPECT_EQ(w.shown(c.floor - 2), c.twoBelowOpens ? burning(twoBelow) : shownTwoBelow);
            EXPECT_EQ(l.positionPlusGauche, a);
            EXPECT_EQ(l.positionPlusDroite, b);
            EXPECT_EQ(w.row(c.floor)[static_cast<size_t>(p)], 0);
        }
        const std::set<int> lanes = c.passage == 11   ? std::set<int>{1, 2}
                                    : c.passage == 12 ? std::set<int>{3}
                                                      : std::set<int>{c.passage};
        EXPECT_EQ(resolved, lanes);
    }
}

TEST(LevelsChangeTest, AReRollOnlyEverFreesBurningLanes) {
    std::set<int> seenLane1, seenLane3;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        Floors w(seed);
        w.climbTo(299);
        LevelsScript& l = *w.levels;
        const int f = 300;
        const int quel = w.lowest();
        l.etage = f;
        l.alienPositions[f - 1] = 0;
        l.alienPositions[f] = 0;
        w.row(f - 1) = {0, 0, 0, 0};  // imposes nothing: one re-roll pass, then done
        w.row(f) = {0, 1, 0, 1};
        l.Change(quel, true);
        const Row& r = w.row(f);
        ASSERT_EQ(r[0], 0);
        ASSERT_EQ(r[2], 0) << "a free lane was set on fire";
        seenLane1.insert(r[1]);
        seenLane3.insert(r[3]);
        EXPECT_EQ(w.shown(f), burning(r));
    }
    // A burning lane stays burning with chance 1/2.
    EXPECT_EQ(seenLane1, (std::set<int>{0, 1}));
    EXPECT_EQ(seenLane3, (std::set<int>{0, 1}));
}

TEST(LevelsChangeTest, AFloorOutOfReachIsThinnedUntilItPasses) {
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        Floors w(seed);
        w.climbTo(299);
        LevelsScript& l = *w.levels;
        // Lanes 0 and 2 are kept free below, each alone between fires; the passage takes care
        // of lane 0, and fire is certain up here, so the first roll burns lane 2.
        l.alienPositions[299] = 0;
        l.alienPositions[300] = 0;
        w.row(299) = {0, 1, 0, 1};
        w.climb();
        const Row& r = w.row(300);
        ASSERT_EQ(r[0], 0);
        ASSERT_EQ(r[2], 0) << "seed " << seed;
    }
}

TEST(LevelsChangeTest, HavenWindowMovesAtFloor151AndFloor150BurnsOutsideThePassage) {
    Floors w(31);
    LevelsScript& l = *w.levels;
    w.climbTo(149);
    for (int f : {150, 151}) {
        // An open floor below imposes nothing, so the floor keeps the fire it drew.
        w.row(f - 1) = {0, 0, 0, 0};
        l.alienPositions[static_cast<size_t>(f)] = l.alienPositions[static_cast<size_t>(f - 1)];
        w.climb();
        Row expected{1, 1, 1, 1};
        expected[w.passage(f)] = 0;
        EXPECT_EQ(w.row(f), expected) << f;
    }
    EXPECT_EQ(l.vecHavreDePaix, (engine::Vec2{190.f, 200.f}));
}

}  // namespace
