// TemplateWriter: a node tree written back as a view template (format in
// resources/Prefabs/README.md). Fields at their defaults are left out and numbers that were
// floats are written in their shortest form, so a template in that form reads and writes
// back to the same text. Components without a registered type name cannot be named in a
// template and are left out with a warning.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class Node;

class TemplateWriter {
public:
    static nlohmann::ordered_json ToJson(const Node& root);
    // Pretty-printed with `indent` spaces.
    static std::string ToText(const Node& root, int indent = 2);
};
