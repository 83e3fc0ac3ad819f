// TemplateParser: reads the JSON of a view template (.prefab.json, format in
// resources/Prefabs/README.md) into TemplateNodes, checking every field's type. Problems
// are logged naming the file and the node path.
#pragma once

#include "platform/resources/TemplateNode.h"

#include <optional>
#include <string>
#include <string_view>

class TemplateParser {
public:
    explicit TemplateParser(std::string fileName) : fileName_(std::move(fileName)) {}

    // The root node, or nothing (with an error) when the text is not a valid template.
    // Unknown node fields only warn.
    std::optional<TemplateNode> Parse(std::string_view text) const;

private:
    bool ReadNode(const nlohmann::ordered_json& json, const std::string& parentPath, TemplateNode& node) const;
    bool ReadRect(const nlohmann::ordered_json& json, const std::string& path, TemplateRect& rect) const;
    bool ReadComponents(const nlohmann::ordered_json& list, const std::string& path, TemplateNode& node) const;
    void Fail(const std::string& path, const std::string& problem) const;

    std::string fileName_;
};
