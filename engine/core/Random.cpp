#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct Generator {
    std::uint32_t seed = Random::systemSeed();
    std::mt19937 words{seed};
    std::uint64_t drawn = 0;
    bool seededByCaller = false;
};

Generator& generator() {
    static Generator gen;
    return gen;
}

std::uint32_t nextWord() {
    Generator& g = generator();
    ++g.drawn;
    return static_cast<std::uint32_t>(g.words());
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
        const std::uint32_t x = nextWord();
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
    Generator& g = generator();
    g.seed = s;
    g.words.seed(s);
    g.drawn = 0;
    g.seededByCaller = true;
}

void Random::seedFresh() {
    const bool caller = generator().seededByCaller;
    seed(systemSeed());
    generator().seededByCaller = caller;
}

Random::Position Random::position() {
    return {generator().seed, generator().drawn};
}

void Random::skip(std::uint64_t n) {
    Generator& g = generator();
    g.words.discard(n);
    g.drawn += n;
}

bool Random::seededByCaller() {
    return generator().seededByCaller;
}

std::uint32_t Random::systemSeed() {
    return std::random_device{}();
}

}  // namespace engine
