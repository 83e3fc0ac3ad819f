/*
 * Turns a JSON array into rows of gold and weight; a null node or one that is not an array gives
 * an empty list.
 */
#include "screens/LuckyReward.h"

#include "config/JsonExtention.h"

std::vector<LuckyReward> LuckyReward::FromConfig(const JsonNodePtr& table) {
    std::vector<LuckyReward> rows;
    if (!table || !table->IsArray()) return rows;
    for (int k = 0; k < table->Count(); ++k) {
        const JsonNodePtr row = table->At(k);
        rows.push_back({JsonExtention::GetInt(row, "gold", true, 0), JsonExtention::GetInt(row, "probability", true, 0)});
    }
    return rows;
}
