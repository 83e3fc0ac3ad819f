// The stored player record with one or more members replaced by values of every kind, depth
// and size another version or a hand edit could leave: the start-up load never crashes,
// always ends with a playable record stored in its own form, and keeps aside, byte for byte,
// any text it could not read whole (run it under the sanitizers too).
#include "ProgressFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using SaveRecordFuzzTest = ProgressFixture;

#if defined(__SANITIZE_ADDRESS__)
constexpr int RECORDS = 150;  // the sanitizers make every load many times slower
#else
constexpr int RECORDS = 600;
#endif

// Member values as JSON text: each kind, the ends of the number ranges, deep and long ones.
std::vector<std::string> HostileValues() {
    return {"0", "-1", "2147483647", "2147483648", "-2147483649", "9223372036854775808", "1e400", "-0.0", "1.5",
            "true", "false", "null", "\"\"", "\"777\"", "\"" + std::string(100000, 'x') + "\"", "[]", "{}",
            "[1,\"2\",null,3.5]", "[" + std::string(2000, '7').insert(1, ",") + "]",
            std::string(300, '[') + std::string(300, ']'), std::string(100, '{'),
            "{\"level\":{\"level\":[[[]]]}}", "[-1,-1,0,5,-7,2147483647]"};
}

TEST_F(SaveRecordFuzzTest, AnyMemberOfAnyKindLoadsIntoAPlayableRecordAndLosesNothing) {
    Save full;
    full.name = "fuzzed";
    full.level = 7;
    full.gold = 1234;
    full.currentLevel = CurrentLevel{7, {-1, -1, -1, -1, 3, 3, -1, -1, -1}, 4, 12, 5, 40, 2};
    full.galleryIds = {1, 2, 3, 5};
    full.currentGalleryIds = {5, 1};
    const Json seed = Json::parse(JsonMapper::ToText(full));
    std::vector<std::string> paths;
    for (const auto& [key, value] : seed.items()) {
        paths.push_back("/" + key);
        if (value.is_object()) {
            for (const auto& inner : value.items()) paths.push_back("/" + key + "/" + inner.key());
        }
    }
    const std::vector<std::string> values = HostileValues();
    std::mt19937 random(20270102U);
    auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    for (int round = 0; round < RECORDS; ++round) {
        // Replaced members are marked, then their values spliced in as text: some of them
        // the JSON library itself would never write.
        Json record = seed;
        std::vector<std::string> spliced;
        for (std::size_t k = 0, count = 1 + pick(3); k < count; ++k) {
            const Json::json_pointer member(paths[pick(paths.size())]);
            // A member inside one replaced already has nowhere to go.
            if (!record.at(member.parent_pointer()).is_object()) continue;
            record[member] = "@@" + std::to_string(spliced.size()) + "@@";
            spliced.push_back(values[pick(values.size())]);
        }
        std::string text = record.dump();
        for (std::size_t k = 0; k < spliced.size(); ++k) {
            const std::string marker = "\"@@" + std::to_string(k) + "@@\"";
            if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), spliced[k]);
        }
        SCOPED_TRACE(text.substr(0, 300));
        store->DeleteAll();
        StartWith(text);
        ASSERT_TRUE(SaveModel::player);
        EXPECT_GE(SaveModel::player->level, 1);
        EXPECT_EQ(StoredRecord(), *SaveModel::player) << "the record is stored in its own form";
        const std::string kept = PrefsStore(file).GetString("USER_SAVE_UNREADABLE_1");
        EXPECT_TRUE(kept.empty() || kept == text) << "kept aside byte for byte";
        EXPECT_EQ(kept.empty(), !SaveModel::keptAside);
    }
}

}  // namespace
