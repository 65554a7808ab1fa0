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
};

}  // namespace engine
