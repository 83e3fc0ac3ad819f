/*
 * Builds a tree of TemplateNode values from JSON text, walking it depth first. Parse checks the
 * top level and starts ReadNode on the root; ReadNode reads the plain fields, leaves the rect and
 * the components to their own methods, and calls itself for each child. The first malformed field
 * logs one error through Fail, and the false it returns travels up through all the callers, so
 * Parse gives either a complete tree or nothing. Unknown node fields only cause a warning.
 */
#include "platform/resources/TemplateParser.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonDocument.h"

#include <algorithm>
#include <array>

namespace {

using Json = nlohmann::ordered_json;

// Templates are a few levels deep; the limit keeps the recursive walk far from the stack's end.
constexpr int MAX_DEPTH = 128;

// Used only for the unknown-field warning. A field newly read in ReadNode or ReadRect must be
// added here too, or valid files will warn about it.
constexpr std::array<const char*, 12> NODE_FIELDS = {
    "name",   "active",           "tag",       "anchorMin",  "anchorMax",  "pivot",
    "anchoredPosition", "sizeDelta", "localScale", "localEulerAngles", "components", "children"};

// `maximum` must not exceed 3, the size of `out`. Elements the file does not give keep the value
// the caller put there, which is how a missing z gets its default. On failure `out` may be partly
// overwritten.
bool ReadNumbers(const Json& value, size_t minimum, size_t maximum, std::array<float, 3>& out) {
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// The path doubles as the depth counter: "Root/Panel/Icon" has two slashes and so depth 2.
int Depth(const std::string& path) { return static_cast<int>(std::count(path.begin(), path.end(), '/')); }

}  // namespace

void TemplateParser::Fail(const std::string& path, const std::string& problem) const {
    Log::Error("View template '" + fileName_ + "'" + (path.empty() ? "" : ", node '" + path + "'") + ": " + problem);
}

std::optional<TemplateNode> TemplateParser::Parse(std::string_view text) const {
    auto [json, error] = ParseJsonDocument<Json>(text);
    if (!error.empty()) {
        Fail("", "not valid JSON (" + error + ")");
        return std::nullopt;
    }
    if (!json.is_object()) {
        Fail("", "the top level must be an object describing the root node");
        return std::nullopt;
    }
    TemplateNode root;
    // A failed read may leave `root` partly filled, so it is dropped here.
    if (!ReadNode(json, "", root)) return std::nullopt;
    return root;
}

bool TemplateParser::ReadNode(const Json& json, const std::string& parentPath, TemplateNode& node) const {
    // Read before the other fields because their messages give the node's path. A bad name is
    // reported against the parent, as this node has no path yet.
    if (const auto name = json.find("name"); name != json.end()) {
        if (!name->is_string()) {
            Fail(parentPath, "a node's \"name\" must be a string");
            return false;
        }
        node.name = name->get<std::string>();
    }
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // A path with 127 slashes still passes and one with 128 is refused, before any children are
    // visited.
    if (Depth(path) >= MAX_DEPTH) {
        Fail(path, "nodes are nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(NODE_FIELDS.begin(), NODE_FIELDS.end(), key) == NODE_FIELDS.end()) {
            Log::Warning("View template '" + fileName_ + "', node '" + path + "': unknown field '" + key + "'");
        }
    }
    if (const auto active = json.find("active"); active != json.end()) {
        if (!active->is_boolean()) {
            Fail(path, "\"active\" must be true or false");
            return false;
        }
        node.active = active->get<bool>();
    }
    if (const auto tag = json.find("tag"); tag != json.end()) {
        if (!tag->is_string()) {
            Fail(path, "\"tag\" must be a string");
            return false;
        }
        node.tag = tag->get<std::string>();
    }
    if (!ReadRect(json, path, node.rect)) return false;
    if (const auto components = json.find("components"); components != json.end()) {
        if (!ReadComponents(*components, path, node)) return false;
    }
    if (const auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) {
            Fail(path, "\"children\" must be an array of nodes");
            return false;
        }
        node.children.reserve(children->size());
        for (const auto& child : *children) {
            if (!child.is_object()) {
                Fail(path, "every entry of \"children\" must be an object");
                return false;
            }
            // The child is built in place. The recursive call grows only the child's own vectors,
            // so the reference from emplace_back stays valid throughout.
            if (!ReadNode(child, path, node.children.emplace_back())) return false;
        }
    }
    return true;
}

bool TemplateParser::ReadRect(const Json& json, const std::string& path, TemplateRect& rect) const {
    const auto readVector2 = [&](const char* field, std::optional<Vector2>& out) {
        const auto value = json.find(field);
        // An absent field is a success that leaves the optional empty, which keeps it distinct
        // from a field set to zero.
        if (value == json.end()) return true;
        std::array<float, 3> numbers{};
        if (!ReadNumbers(*value, 2, 2, numbers)) {
            Fail(path, std::string("\"") + field + "\" must be an array of 2 numbers");
            return false;
        }
        out = Vector2{numbers[0], numbers[1]};
        return true;
    };
    const auto readVector3 = [&](const char* field, std::optional<Vector3>& out, float missingZ) {
        const auto value = json.find(field);
        if (value == json.end()) return true;
        // The third number is preset, so a two-number array keeps it: localScale [2, 2] becomes
        // (2, 2, 1), and anchoredPosition [10, 20] becomes (10, 20, 0).
        std::array<float, 3> numbers{0.0f, 0.0f, missingZ};
        if (!ReadNumbers(*value, 2, 3, numbers)) {
            Fail(path, std::string("\"") + field + "\" must be an array of 2 or 3 numbers");
            return false;
        }
        out = Vector3{numbers[0], numbers[1], numbers[2]};
        return true;
    };
    // The && chain stops at the first bad field, so one error is logged even if several are wrong.
    return readVector2("anchorMin", rect.anchorMin) && readVector2("anchorMax", rect.anchorMax) &&
           readVector2("pivot", rect.pivot) && readVector3("anchoredPosition", rect.anchoredPosition, 0.0f) &&
           readVector2("sizeDelta", rect.sizeDelta) && readVector3("localScale", rect.localScale, 1.0f) &&
           readVector3("localEulerAngles", rect.localEulerAngles, 0.0f);
}

bool TemplateParser::ReadComponents(const Json& list, const std::string& path, TemplateNode& node) const {
    if (!list.is_array()) {
        Fail(path, "\"components\" must be an array");
        return false;
    }
    node.components.reserve(list.size());
    for (const auto& entry : list) {
        const auto type = entry.find("type");
        // On an entry that is not an object, find gives end() rather than throwing, so it may run
        // before this test. The end() check has to come before type is dereferenced.
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Fail(path, "every component must be an object with a \"type\" string");
            return false;
        }
        TemplateComponent& component = node.components.emplace_back();
        component.type = type->get<std::string>();
        // Copies the whole entry and then removes "type", as the list is const. The other members
        // are not checked here, and neither is whether the type is a known one.
        component.properties = entry;
        component.properties.erase("type");
    }
    return true;
}
