// SeededRandom: the baker's only source of variation. The standard fixes the output of
// minstd_rand for a seed on every platform, while the standard distributions are not, so
// numbers are scaled here by hand to keep every bake byte-identical.
#pragma once

#include <cstdint>
#include <random>

class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : engine(seed == 0 ? 1u : seed) {}

    // Uniform in [from, to).
    float Uniform(float from, float to) {
        const auto raw = static_cast<double>(engine() - std::minstd_rand::min());
        const double span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
        return from + static_cast<float>(raw / span) * (to - from);
    }

private:
    std::minstd_rand engine;
};
