// Random: the one shared, seedable generator of the game.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    // An integer from lo (inclusive) to hiExclusive (exclusive); lo when hiExclusive <= lo.
    static int Range(int lo, int hiExclusive);
    // A float from lo to hi, both ends included.
    static float Range(float lo, float hi);
    // A float in [0, 1].
    static float value();
    static void InitState(std::uint32_t seed);

private:
    static std::mt19937& Generator();
};
