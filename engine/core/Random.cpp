#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

std::uint32_t Random::below(std::uint32_t n) {
    // The standard fixes mt19937's output but not what its distributions make of it, so the
    // reduction to a range is our own: a seed replays the same with every standard library.
    // Draws past the last whole multiple of n are thrown back, which keeps every value
    // equally likely.
    if (n <= 1) return 0;
    const std::uint32_t limit = static_cast<std::uint32_t>(0x100000000ull - 0x100000000ull % n);
    for (;;) {
        const std::uint32_t x = static_cast<std::uint32_t>(generator()());
        if (limit == 0 || x < limit) return x % n;
    }
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(static_cast<std::int64_t>(a) + below(span));
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // Draw on a closed grid so that both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    return a + (b - a) * (static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps));
}

void Random::seed(std::uint32_t s) {
    generator().seed(s);
}

}  // namespace engine
