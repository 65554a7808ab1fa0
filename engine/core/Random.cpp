#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(generator());
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // Draw on a closed grid so that both ends can come out.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    return a + (b - a) * (static_cast<float>(dist(generator())) / static_cast<float>(kSteps));
}

void Random::seed(std::uint32_t s) {
    generator().seed(s);
}

}  // namespace engine
