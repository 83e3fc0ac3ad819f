// LuckyReward: one row of the lucky reward table ("rewardsProbability" of "Common"): the
// gold it pays and its weight against the other rows.
#pragma once

#include "platform/json/JsonNode.h"

#include <vector>

struct LuckyReward {
    int gold = 0;
    int probability = 0;

    // The rows of a "rewardsProbability" array in order; none for a missing or empty one.
    static std::vector<LuckyReward> FromConfig(const JsonNodePtr& table);
};
