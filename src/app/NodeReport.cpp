#include "app/NodeReport.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

#include <algorithm>

namespace {

nlohmann::ordered_json ColorJson(Color color) { return {color.r, color.g, color.b, color.a}; }

nlohmann::ordered_json TreeOf(const Node& node) {
    nlohmann::ordered_json entry = {{"name", node.name}};
    if (const Text* label = node.GetComponent<Text>()) entry["text"] = label->text;
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (int i = 0; i < node.childCount(); ++i) {
        const Node& child = *node.GetChild(i);
        if (child.activeSelf()) children.push_back(TreeOf(child));
    }
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

}  // namespace

Node* NodeReport::Find(Engine& engine, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    if (rootName.empty()) return nullptr;
    for (Node* root : engine.AllRoots()) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Rect NodeReport::ScreenRect(const Node& node) {
    const auto corners = node.transform()->GetWorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

float NodeReport::EffectiveAlpha(const Node& node) {
    const Graphic* graphic = node.GetComponent<Graphic>();
    float alpha = graphic ? graphic->color.a : 1.0f;
    for (const Node* at = &node; at; at = at->parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (group->ignoreParentGroups) break;
    }
    return alpha;
}

nlohmann::ordered_json NodeReport::Describe(const Node* node) {
    if (!node) return {{"exists", false}};
    const Rect rect = ScreenRect(*node);
    nlohmann::ordered_json report = {
        {"exists", true},
        {"path", node->Path()},
        {"activeSelf", node->activeSelf()},
        {"activeInHierarchy", node->activeInHierarchy()},
        {"rect", {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}},
    };
    if (const Text* label = node->GetComponent<Text>()) report["text"] = label->text;
    if (const Image* image = node->GetComponent<Image>()) {
        report["sprite"] = image->sprite ? nlohmann::ordered_json(image->sprite->name) : nlohmann::ordered_json();
    }
    if (const Graphic* graphic = node->GetComponent<Graphic>()) report["color"] = ColorJson(graphic->color);
    report["alpha"] = EffectiveAlpha(*node);
    return report;
}

nlohmann::ordered_json NodeReport::ActiveTree(Engine& engine) {
    nlohmann::ordered_json roots = nlohmann::ordered_json::array();
    for (const Node* root : engine.AllRoots()) {
        if (root->activeSelf()) roots.push_back(TreeOf(*root));
    }
    return roots;
}
