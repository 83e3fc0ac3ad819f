/*
 * Draws every number from one Mersenne Twister, seeded from std::random_device on first use; after
 * InitState the same calls in the same order repeat.
 */
#include "platform/engine/Random.h"

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    // The distribution includes both bounds, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(lo, hiExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on a closed integer grid so that both ends can come up.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> distribution(0, steps);
    const double t = static_cast<double>(distribution(Generator())) / steps;
    return static_cast<float>(lo + (hi - lo) * t);
}

float Random::value() { return Range(0.0f, 1.0f); }

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }
