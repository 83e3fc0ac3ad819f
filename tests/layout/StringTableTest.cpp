// The string tables against what uses them: every id a template binds or the code (the
// game's and the page's) names is in the English table, every English id is used somewhere,
// and every other language's table holds only English ids, each with the same placeholders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both tests read the tables, templates and code from disk at run time, below the root the
// QUORVANE_SOURCE macro gives. The first gathers every used id into one set from four sources
// (code literals, template components, gallery numbers, ad tips) and compares that set with the
// English table in both directions. The second walks each other language's table and looks its ids
// up in the English one.
const fs::path SOURCE_ROOT = QUORVANE_SOURCE;
const fs::path TABLES = SOURCE_ROOT / "resources/Config/Strings";

// A file that cannot be opened gives an empty text rather than an error, so it is the JSON parse
// in the callers that notices.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::map<std::string, std::string> Table(const fs::path& file) {
    // With exceptions off, malformed JSON comes back as a discarded value, which is no object: the
    // failure names the file and the test goes on with an empty table.
    const auto json = nlohmann::json::parse(FileText(file), nullptr, false);
    EXPECT_TRUE(json.is_object()) << file << " is not a JSON object";
    std::map<std::string, std::string> table;
    if (!json.is_object()) return table;
    for (const auto& [id, text] : json.items()) {
        EXPECT_TRUE(text.is_string()) << file.filename() << ": " << id << " is not a text";
        // An entry that is not a text is reported and left out, so later checks treat its id as
        // absent.
        if (text.is_string()) table[id] = text.get<std::string>();
    }
    return table;
}

// The ids bound by LocalizedText components anywhere in a template.
void TemplateIds(const nlohmann::json& node, std::set<std::string>& ids) {
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == "LocalizedText") ids.insert(component.value("id", ""));
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) TemplateIds(child, ids);
}

// Every quoted literal of the game's code and of the page's shaped like an id of one of the
// table's families ("board.time_up": the family is "board").
std::set<std::string> CodeIds(const std::set<std::string>& families) {
    // The family takes lower-case letters only, and at least one dotted part must follow before
    // the closing quote. "board.time_up" matches as "board" and ".time_up"; a prefix such as
    // "board." that code completes at run time does not match.
    static const std::regex LITERAL(R"re(["']([a-z]+)((?:\.[a-z0-9_]+)+)["'])re");
    static const std::set<std::string> CODE = {".cpp", ".h", ".html", ".js"};
    std::set<std::string> ids;
    for (const char* folder : {"src", "web"}) {
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / folder)) {
            if (!entry.is_regular_file() || !CODE.count(entry.path().extension().string())) continue;
            const std::string code = FileText(entry.path());
            for (std::sregex_iterator it(code.begin(), code.end(), LITERAL), end; it != end; ++it) {
                // The family filter drops other dotted literals, such as file names, whose first
                // part begins no English id.
                if (families.count((*it)[1])) ids.insert((*it)[1].str() + (*it)[2].str());
            }
        }
    }
    return ids;
}

// A multiset ignores order but counts repeats: "{0} of {1}" equals "{1}: {0}", while "{0} {0}"
// differs from "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex PLACEHOLDER(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), PLACEHOLDER), end; it != end; ++it) found.insert(it->str());
    return found;
}

TEST(StringTableTest, EveryIdUsedIsInEnglishAndEveryEnglishIdIsUsed) {
    const std::map<std::string, std::string> english = Table(TABLES / "en.json");
    ASSERT_FALSE(english.empty());
    std::set<std::string> families;
    // An id without a dot is its own family, since substr then takes the whole text.
    for (const auto& [id, text] : english) families.insert(id.substr(0, id.find('.')));

    std::set<std::string> used = CodeIds(families);
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / "resources/Prefabs")) {
        if (entry.path().string().ends_with(".prefab.json")) {
            std::set<std::string> bound;
            // Unlike Table, this parse throws on malformed JSON, which ends the test.
            TemplateIds(nlohmann::json::parse(FileText(entry.path())), bound);
            for (const std::string& id : bound) {
                EXPECT_TRUE(english.count(id)) << entry.path().filename() << " binds \"" << id << "\", which en.json lacks";
            }
            used.insert(bound.begin(), bound.end());
        }
    }
    // The galleries' titles are looked up by their configured ids.
    const auto galleries = nlohmann::json::parse(FileText(SOURCE_ROOT / "resources/Config/Gallery.json"))["gallery"];
    for (const auto& gallery : galleries) {
        // The id is composed from a number, 3 giving "gallery.name.3", so the literal scan cannot
        // find it.
        const std::string id = "gallery.name." + std::to_string(gallery["id"].get<int>());
        used.insert(id);
        EXPECT_EQ(english.count(id) ? english.at(id) : "", gallery["name"].get<std::string>())
            << id << " is the English title Gallery.json gives";
    }
    // So are the stand-in ad network's tips, by the settings' ids.
    const auto services = nlohmann::json::parse(FileText(SOURCE_ROOT / "resources/Settings/Services.json"));
    for (const auto& tip : services["standIns"]["ads"]["tips"]) used.insert(tip.get<std::string>());
    for (const std::string& id : used) {
        EXPECT_TRUE(english.count(id)) << "the code names \"" << id << "\", which en.json lacks";
    }
    // This must come after every source has added to the set, or ids used only by a later source
    // would be reported as unused.
    for (const auto& [id, text] : english) {
        EXPECT_TRUE(used.count(id)) << "en.json's \"" << id << "\" is used by no template and no code";
    }
}

TEST(StringTableTest, EveryLanguageHoldsEnglishIdsWithTheirPlaceholders) {
    const std::map<std::string, std::string> english = Table(TABLES / "en.json");
    for (const auto& entry : fs::directory_iterator(TABLES)) {
        if (entry.path().filename() == "en.json") continue;
        // Only ids the language has are visited, so an English id it lacks is no failure here.
        for (const auto& [id, text] : Table(entry.path())) {
            const auto source = english.find(id);
            if (source == english.end()) {
                ADD_FAILURE() << entry.path().filename() << " has \"" << id << "\", which en.json lacks";
                continue;
            }
            EXPECT_EQ(Placeholders(text), Placeholders(source->second))
                << entry.path().filename() << ": \"" << id << "\" does not take the English text's placeholders";
            EXPECT_FALSE(text.empty()) << entry.path().filename() << ": \"" << id << "\" is empty";
        }
    }
}

}  // namespace
