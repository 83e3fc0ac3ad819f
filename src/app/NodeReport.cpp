/*
 * Turns live nodes into JSON and resolves text paths to nodes, reading the tree without changing
 * it. Find splits off the first step to choose a root, then FindBelow walks down one step at a
 * time, with PickStep choosing among the siblings at each level. Describe reports on a single
 * node, while ActiveTree recurses through TreeOf from the active roots. Both take rectangles and
 * alpha from ScreenRect and EffectiveAlpha, so their figures agree for the same node.
 */
#include "app/NodeReport.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

nlohmann::ordered_json ColorJson(Color color) { return {color.r, color.g, color.b, color.a}; }

nlohmann::ordered_json RectJson(const Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

// An image without a sprite gives JSON null, so a reader can tell it from a node with no image,
// which has no "sprite" key.
nlohmann::ordered_json SpriteJson(const Image& image) {
    return image.sprite ? nlohmann::ordered_json(image.sprite->name) : nlohmann::ordered_json();
}

// The caller checks that `node` is active; the recursion does the same for children, so an
// inactive node hides its whole subtree.
nlohmann::ordered_json TreeOf(const Node& node, bool detail) {
    nlohmann::ordered_json entry = {{"name", node.name}};
    if (const Text* label = node.GetComponent<Text>()) entry["text"] = label->text;
    if (detail) {
        entry["rect"] = RectJson(NodeReport::ScreenRect(node));
        if (const Image* image = node.GetComponent<Image>()) entry["sprite"] = SpriteJson(*image);
        entry["alpha"] = NodeReport::EffectiveAlpha(node);
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (int i = 0; i < node.childCount(); ++i) {
        const Node& child = *node.GetChild(i);
        if (child.activeSelf()) children.push_back(TreeOf(child, detail));
    }
    // A leaf gets no "children" key rather than an empty array.
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

// A path step "Name#n" picks the n-th node named "Name" (from 0, in sibling order) when no
// node is named "Name#n" itself. False when the step has no such suffix.
bool SplitCountedStep(std::string_view step, std::string_view& name, size_t& index) {
    // The last '#' counts, so a name may hold one itself: "A#b#2" gives the name "A#b" and index
    // 2.
    const size_t hash = step.rfind('#');
    if (hash == std::string_view::npos || hash + 1 >= step.size()) return false;
    const std::string_view digits = step.substr(hash + 1);
    // Nine digits at most keep the number within what std::stoul can hold, so it cannot throw
    // here.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    name = step.substr(0, hash);
    index = static_cast<size_t>(std::stoul(std::string(digits)));
    return true;
}

// The node that `step` names among `candidates`: the first of that very name, else the
// counted one.
Node* PickStep(const std::vector<Node*>& candidates, std::string_view step) {
    for (Node* candidate : candidates) {
        if (candidate->name == step) return candidate;
    }
    std::string_view name;
    size_t index = 0;
    if (!SplitCountedStep(step, name, index)) return nullptr;
    for (Node* candidate : candidates) {
        // The index drops only on a name match, since && stops early. For "Tile#2" the first two
        // tiles take it from 2 to 0 and the third is returned.
        if (candidate->name == name && index-- == 0) return candidate;
    }
    return nullptr;
}

// The node `path` leads to below `node`; null when it names none (an empty path included).
Node* FindBelow(Node* node, std::string_view path) {
    Node* const start = node;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "A//B" equals "A/B". A failed step makes `node` null, which
        // ends the loop.
        if (!step.empty()) node = PickStep(node->Children(), step);
    }
    // Still being at the start means that no step was taken, as with a path of slashes alone.
    return node == start ? nullptr : node;
}

}  // namespace

Node* NodeReport::Find(Engine& engine, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootStep = path.substr(0, slash);
    if (rootStep.empty()) return nullptr;
    const bool rootOnly = slash == std::string_view::npos;
    const std::string_view below = rootOnly ? std::string_view() : path.substr(slash + 1);
    const std::vector<Node*> roots = engine.AllRoots();
    std::string_view name;
    size_t index = 0;
    // One root literally named "Tile#1" switches off the counted reading for all roots, as
    // PickStep does among siblings.
    const bool literal = std::any_of(roots.begin(), roots.end(), [&](const Node* root) { return root->name == rootStep; });
    if (!literal && SplitCountedStep(rootStep, name, index)) {
        Node* root = PickStep(roots, rootStep);
        // A counted root is final: if the rest of the path is not under it, no other root is
        // tried. FindBelow accepts a null root and returns null.
        return rootOnly ? root : FindBelow(root, below);
    }
    // Several roots may share a name: the first one under which the rest of the path exists.
    for (Node* root : roots) {
        if (root->name != rootStep) continue;
        if (rootOnly) return root;
        if (Node* found = FindBelow(root, below)) return found;
    }
    return nullptr;
}

Rect NodeReport::ScreenRect(const Node& node) { return node.transform()->GetWorldBounds(); }

// The walk starts at the node itself, so its own group counts too. A graphic at 0.8 under two
// groups of 0.5 gives 0.2; if the nearer group ignores its parents, the result is 0.4. A disabled
// group is passed over together with its ignoreParentGroups flag.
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
        {"rect", RectJson(rect)},
    };
    if (const Text* label = node->GetComponent<Text>()) report["text"] = label->text;
    if (const Image* image = node->GetComponent<Image>()) report["sprite"] = SpriteJson(*image);
    if (const Graphic* graphic = node->GetComponent<Graphic>()) report["color"] = ColorJson(graphic->color);
    report["alpha"] = EffectiveAlpha(*node);
    return report;
}

nlohmann::ordered_json NodeReport::ActiveTree(Engine& engine, bool detail) {
    nlohmann::ordered_json roots = nlohmann::ordered_json::array();
    for (const Node* root : engine.AllRoots()) {
        // Testing activeSelf is enough at each level, because the walk reaches a node only through
        // active ancestors.
        if (root->activeSelf()) roots.push_back(TreeOf(*root, detail));
    }
    return roots;
}
