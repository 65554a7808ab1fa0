#pragma once
// The global random generator. Unseeded (seeded from the system) unless seed() is called.

#include <cstdint>

namespace engine {

class Random {
public:
    // Uniform integer from a to b - 1; returns a when b <= a.
    static int Range(int a, int b);
    // Uniform float from a to b, both included.
    static float Range(float a, float b);
    static void seed(std::uint32_t s);
    // Uniform integer from 0 to n - 1 (0 when n <= 1), the same on every standard library.
    static std::uint32_t below(std::uint32_t n);

    // Where the generator stands: the seed it last got (the system's, unless seed() was
    // called) and how many words it gave since. Seeding again with that seed and skipping as
    // many words puts it back exactly there.
    struct Position {
        std::uint32_t seed = 0;
        std::uint64_t drawn = 0;
        constexpr bool operator==(const Position&) const = default;
    };
    static Position position();
    // Skips n words, as n draws would.
    static void skip(std::uint64_t n);
    // Whether seed() has set the generator (otherwise the system seeded it).
    static bool seededByCaller();
    // A fresh value from the system, for a seed nobody can foretell.
    static std::uint32_t systemSeed();
    // Seeds anew from the system, as at launch: the generator still counts as unseeded.
    static void seedFresh();
};

}  // namespace engine
