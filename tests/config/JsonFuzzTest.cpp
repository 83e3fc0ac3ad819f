// Random mutations of the JSON fixture documents, fed to the parser, the record mapper and
// the typed readers. Any input must give either a tree that writes and reads back the
// same, or a clean error; never a crash (run it under AddressSanitizer too).
#include "config/JsonExtention.h"
#include "config/JsonUtil.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonMapper.h"
#include "platform/json/JsonParser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr unsigned SEED = 20240611U;
constexpr int MUTATIONS = 4000;
// Larger seeds (the deep-nesting documents) would only slow the run down; the parser tests
// cover them whole.
constexpr std::uintmax_t LARGEST_SEED_BYTES = 4096;

struct Snapshot {
    int level = 0;
    std::vector<int> itemTypeList;
    int bobmPos = -1;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"level", &Snapshot::level}, JsonMember{"itemTypeList", &Snapshot::itemTypeList},
                          JsonMember{"bobmPos", &Snapshot::bobmPos}};
    }
};

struct Record {
    std::string name;
    int level = 1;
    std::int64_t big = 0;
    double ratio = 0.0;
    bool guide = false;
    Snapshot currentLevel;
    std::vector<int> galleryIds;
    std::map<std::string, Snapshot> size;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"name", &Record::name},
                          JsonMember{"level", &Record::level},
                          JsonMember{"long", &Record::big},
                          JsonMember{"double", &Record::ratio},
                          JsonMember{"guide", &Record::guide},
                          JsonMember{"currentLevel", &Record::currentLevel},
                          JsonMember{"galleryIds", &Record::galleryIds},
                          JsonMember{"size", &Record::size}};
    }
};

std::vector<std::string> LoadSeeds(const char* folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORVANE_FIXTURES) / "json" / folder)) {
        if (entry.file_size() <= LARGEST_SEED_BYTES) paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());  // a fixed order keeps the run reproducible
    std::vector<std::string> seeds;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        seeds.push_back(bytes.str());
    }
    return seeds;
}

class Mutator {
public:
    Mutator(const std::vector<std::string>& valid, const std::vector<std::string>& malformed)
        : valid_(valid), malformed_(malformed), random_(SEED) {}

    std::string Next() {
        // Mostly valid documents, so that many mutants still parse and reach the readers.
        const std::vector<std::string>& seeds = Pick(4) == 0 ? malformed_ : valid_;
        std::string text = seeds[Pick(seeds.size())];
        const std::size_t steps = 1 + Pick(3);
        for (std::size_t step = 0; step < steps; ++step) Mutate(text);
        return text;
    }

private:
    std::size_t Pick(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    void Mutate(std::string& text) {
        static const std::array<std::string, 24> TOKENS = {
            "{", "}", "[", "]", "\"", ":", ",", "null", "true", "-", "0", "1e999", "2147483648",
            "9223372036854775808", "-0.0", "1.5e-310", "\\u", "\\ud800", "\\", "\xff", "\xc3", "\xef\xbb\xbf",
            std::string(1, '\0'), "\"level\":"};
        static const std::array<std::string, 16> VALUES = {
            "1", "-1", "2147483648", "9223372036854775807", "1.5", "1e308", "\"3\"", "\" TRUE \"", "true",
            "null", "{}", "[]", "[1,\"a\",null]", "{\"level\":2,\"size\":{}}", "\"\\u00e9\"", "-0.0"};
        const std::size_t at = Pick(text.size() + 1);
        switch (Pick(8)) {
        case 0:  // overwrite one byte with any value
            if (!text.empty()) text[std::min(at, text.size() - 1)] = static_cast<char>(Pick(256));
            break;
        case 1:  // insert a token that tends to matter to a JSON reader
            text.insert(at, TOKENS[Pick(TOKENS.size())]);
            break;
        case 2:  // delete a run of bytes
            text.erase(at, Pick(16));
            break;
        case 3:  // repeat a run of bytes, which deepens nesting and duplicates members
            if (at < text.size()) {
                const std::string run = text.substr(at, 1 + Pick(32));
                text.insert(at, run + run);
            }
            break;
        case 4:  // truncate
            text.resize(at);
            break;
        case 5:
        case 6: {  // replace the value after a colon or comma, keeping the text well formed
            const std::size_t separator = text.find_first_of(":,[", at);
            if (separator == std::string::npos) break;
            const std::size_t end = std::min(text.find_first_of(",}]", separator + 1), text.size());
            text.replace(separator + 1, end - separator - 1, VALUES[Pick(VALUES.size())]);
            break;
        }
        default: {  // splice in a piece of another document
            const std::string& other = valid_[Pick(valid_.size())];
            const std::size_t from = Pick(other.size() + 1);
            text.insert(at, other.substr(from, Pick(64)));
            break;
        }
        }
    }

    const std::vector<std::string>& valid_;
    const std::vector<std::string>& malformed_;
    std::mt19937 random_;
};

// Runs every typed reader over a node and its members; results are thrown away, only the
// absence of crashes and sanitizer reports matters here.
void ReadEverything(const JsonNodePtr& root) {
    std::vector<std::string> keys = {"", "level", "size", "gone"};
    for (const auto& member : root->Members()) keys.push_back(member.first);
    std::vector<JsonNodePtr> nodes = {root};
    for (const auto& member : root->Members()) nodes.push_back(member.second);
    for (const auto& element : root->Elements()) nodes.push_back(element);

    for (const JsonNodePtr& node : nodes) {
        for (const std::string& key : keys) {
            JsonExtention::GetInt(node, key);
            JsonExtention::GetString(node, key, false);
            JsonExtention::GetNode(node, key);
            JsonExtention::GetBool(node, key);
            JsonExtention::GetLong(node, key);
            JsonExtention::GetFloat(node, key);
            JsonExtention::ContainsKey(node, key);
            JsonUtil::GetInt(node, key);
            JsonUtil::GetLong(node, key);
            JsonUtil::GetBool(node, key);
            JsonUtil::GetFloat(node, key);
            JsonUtil::GetDouble(node, key);
            JsonUtil::GetJsonString(node, key, true);
            JsonUtil::GetStrValue(node, key);
        }
        JsonExtention::FindAll(node, [](const JsonNodePtr& element) { return element->IsInt(); });
        JsonExtention::Remove(node, JsonNode::NewInt(1));
        JsonExtention::RemoveAt(node, 0);
        JsonExtention::GetArrayMember(node, 0);
        JsonExtention::ToList<Snapshot>(node);
        JsonMapper::FromNode<Record>(node);
    }
}

TEST(JsonFuzzTest, MutatedDocumentsParseCleanlyOrFailCleanly) {
    const std::vector<std::string> valid = LoadSeeds("valid");
    const std::vector<std::string> malformed = LoadSeeds("malformed");
    ASSERT_FALSE(valid.empty());
    ASSERT_FALSE(malformed.empty());
    Mutator mutator(valid, malformed);
    CapturingLogSink log;
    TempFolder folder;
    const std::string filePath = (folder / "fuzz.json").string();
    int parsed = 0;
    int refused = 0;

    for (int round = 0; round < MUTATIONS; ++round) {
        log.Clear();
        const std::string text = mutator.Next();
        JsonResult<JsonNodePtr> result = JsonParser::Parse(text);
        if (!result.Ok()) {
            ++refused;
            ASSERT_EQ(result.value, nullptr) << "round " << round;
            ASSERT_FALSE(result.error.empty()) << "round " << round;
            JsonMapper::FromText<Record>(text);
            continue;
        }
        ++parsed;
        ASSERT_NE(result.value, nullptr) << "round " << round;

        const std::string compact = result.value->ToJson();
        for (const std::string& written : {compact, result.value->ToJson(true)}) {
            JsonResult<JsonNodePtr> again = JsonParser::Parse(written);
            ASSERT_TRUE(again.Ok()) << "round " << round << ": " << again.error << "\n" << written;
            ASSERT_EQ(again.value->ToJson(), compact) << "round " << round;
        }

        ReadEverything(result.value);
        if (round % 50 == 0) {
            // The file reader with the byte-order mark and trimming in front of the parser.
            ASSERT_TRUE(JsonUtil::WriteJson(filePath, result.value));
            JsonNodePtr fromFile = JsonUtil::ReadJson(filePath);
            ASSERT_NE(fromFile, nullptr) << "round " << round;
        }
    }
    // Both outcomes must have been exercised for the run to mean anything.
    EXPECT_GT(parsed, MUTATIONS / 20);
    EXPECT_GT(refused, MUTATIONS / 20);
}

} // namespace
