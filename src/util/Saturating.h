// SaturatingAdd: the sum of two ints held at the int range's ends instead of wrapping, for
// the player's counts (gold, level, stars) that a long play or a hand edit may drive there.
#pragma once

#include <cstdint>
#include <limits>

// `b` is wide, so that subtracting any int is an addition too.
constexpr int SaturatingAdd(int a, std::int64_t b) {
    const std::int64_t sum = a + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
