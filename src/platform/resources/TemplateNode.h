// TemplateNode: one node of a parsed view template, as the file describes it. Rect fields
// are kept only when the file sets them, so a template changes nothing it does not name.
#pragma once

#include "platform/engine/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

struct TemplateRect {
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector3> anchoredPosition;  // z is the depth
    std::optional<Vector2> sizeDelta;
    std::optional<Vector3> localScale;
    std::optional<Vector3> localEulerAngles;
};

struct TemplateComponent {
    std::string type;  // the name the component registry knows
    nlohmann::ordered_json properties;  // every member but "type"
};

struct TemplateNode {
    std::string name = "Node";
    bool active = true;
    std::string tag = "Untagged";
    TemplateRect rect;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};
