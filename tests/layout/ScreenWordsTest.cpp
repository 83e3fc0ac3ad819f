// A screen's static words stand in one place: a label its form fills with a fixed text when
// it opens (`SetText("path", "words")`, or a text of the string table: `SetTextId("path",
// "id")`) keeps an empty text in the view template, so the two can never tell the player
// different things.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_ROOT = QUORVANE_SOURCE;

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The nodes at `path` ("A/B/C": an A anywhere in the tree, then B and C child by child).
void FindAt(const nlohmann::json& node, const std::vector<std::string>& path, size_t step, bool anywhere,
            std::vector<const nlohmann::json*>& found) {
    if (node.value("name", "") == path[step]) {
        if (step + 1 == path.size()) {
            found.push_back(&node);
        } else if (node.contains("children")) {
            for (const auto& child : node["children"]) FindAt(child, path, step + 1, false, found);
        }
    }
    if (anywhere && node.contains("children")) {
        for (const auto& child : node["children"]) FindAt(child, path, step, true, found);
    }
}

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) segments.push_back(part);
    return segments;
}

// The form that opens the template named `view`: its own name, or the name with "UI".
fs::path FormSourceOf(const std::string& view) {
    for (const std::string& name : {view, view + "UI"}) {
        const fs::path source = SOURCE_ROOT / "src" / "screens" / (name + ".cpp");
        if (fs::exists(source)) return source;
    }
    return {};
}

TEST(ScreenWordsTest, WordsAFormSetsAreNotWrittenInItsTemplateToo) {
    const auto index = nlohmann::json::parse(FileText(SOURCE_ROOT / "resources/Config/Index/PrefabPathJson.json"));
    ASSERT_TRUE(index.is_object());
    static const std::regex FIXED_TEXT(R"re(SetText(?:Id)?\("([^"]+)",\s*"[^"]*"\))re");
    int formsRead = 0;
    for (const auto& [view, templatePath] : index.items()) {
        const fs::path form = FormSourceOf(view);
        if (form.empty() || !templatePath.is_string()) continue;
        ++formsRead;
        const std::string code = FileText(form);
        const auto tree = nlohmann::json::parse(
            FileText(SOURCE_ROOT / "resources" / (templatePath.get<std::string>() + ".prefab.json")), nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << templatePath;
        for (std::sregex_iterator it(code.begin(), code.end(), FIXED_TEXT), end; it != end; ++it) {
            const std::string path = (*it)[1];
            std::vector<const nlohmann::json*> nodes;
            FindAt(tree, Segments(path), 0, true, nodes);
            for (const nlohmann::json* node : nodes) {
                for (const auto& component : node->value("components", nlohmann::json::array())) {
                    if (component.value("type", "") != "Text") continue;
                    EXPECT_EQ(component.value("text", ""), "")
                        << form.filename().string() << " sets \"" << path << "\", so " << templatePath.get<std::string>()
                        << " leaves its text empty";
                }
            }
        }
    }
    EXPECT_GT(formsRead, 0) << "no form was found for the templates of the index";
}

}  // namespace
