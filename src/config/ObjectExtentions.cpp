/*
 * Finds nodes and components in the node tree, sets layers down a subtree and computes a camera's
 * box. Look-ups first settle on a node, by descendant search, direct path or object cast, and then
 * ask that node for the component. Most failures come back as null or an empty result, so callers
 * must test what they get.
 */
#include "config/ObjectExtentions.h"

#include "config/iResourceManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Screen.h"

#include <fmt/format.h>

namespace {

Node* DirectPath(const Node* p, std::string_view name) {
    if (!p) return nullptr;
    // The const_cast lets an empty name hand back `p` itself as the mutable node that callers
    // expect.
    return name.empty() ? const_cast<Node*>(p) : p->Find(name);
}

void CollectByTypeName(const Node& node, std::string_view typeName, bool includeInactive,
                       std::vector<Component*>& found) {
    // An inactive node ends the walk for its whole subtree, so active descendants below it are
    // skipped too. Ancestors of the starting node are not looked at.
    if (!includeInactive && !node.activeSelf()) return;
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (Component* component : node.Components()) {
        // Components already marked for destruction are left out. A node's own matches are added
        // before those of its children, so results run parent first.
        if (!component->IsPendingDestroy() && registry.NameOf(*component) == typeName) found.push_back(component);
    }
    for (Node* child : node.Children()) CollectByTypeName(*child, typeName, includeInactive, found);
}

}  // namespace

Component* ObjectExtentions::FindAChildByType(const Node* node, std::string_view name, std::string_view componentType) {
    Node* child = FindAChild(node, name);
    return child ? child->GetComponent(componentType) : nullptr;
}

Node* ObjectExtentions::GetChild(Object* obj, int index) {
    Node* node = GetNode(obj);
    if (!node || index < 0 || index >= node->childCount()) return nullptr;
    return node->GetChild(index);
}

Node* ObjectExtentions::GetNode(Object* obj) {
    // dynamic_cast on a null pointer gives null, so a null `obj` falls through to the final
    // return.
    if (auto* node = dynamic_cast<Node*>(obj)) return node;
    if (auto* component = dynamic_cast<Component*>(obj)) return component->node();
    return nullptr;
}

Component* ObjectExtentions::GetChildByName(const Node* p, std::string_view name, std::string_view componentType) {
    Node* node = DirectPath(p, name);
    return node ? node->GetComponent(componentType) : nullptr;
}

std::vector<Component*> ObjectExtentions::GetChildrenByName(const Node* p, std::string_view name,
                                                            std::string_view componentType,
                                                            std::string_view componentAssembly, bool includeInactive) {
    const std::string qualifiedName = fmt::format("{0}, {1}, Version={2}, Culture={3}, PublicKeyToken={4}",
                                                  componentType, componentAssembly, "0.0.0.0", "neutral", "");
    // The kind is resolved before the node is looked up, so an unknown kind is logged even when
    // the path leads nowhere. The walk then compares against the resolved `fullName`, not the
    // caller's `componentType`.
    const std::optional<AssemblyType> kind = iResourceManager::GetAssemblyType(qualifiedName);
    if (!kind || kind->IsResource()) {
        Log::Error(fmt::format("Invalid component, name: {0}, assembly: {1}", componentType, componentAssembly));
        return {};
    }
    std::vector<Component*> found;
    if (Node* node = DirectPath(p, name)) CollectByTypeName(*node, kind->fullName, includeInactive, found);
    return found;
}

Node* ObjectExtentions::GetNodeByName(const Node* p, std::string_view name) {
    if (!p) {
        Log::Exception(fmt::format("NullReferenceException: no parent node to look up '{}' under", name));
        return nullptr;
    }
    // An empty name is passed to Find as it is; the shortcut to the parent in DirectPath does not
    // apply here.
    Node* node = p->Find(name);
    if (!node) {
        Log::Exception(fmt::format("NullReferenceException: no node '{}' under '{}'", name, p->Path()));
    }
    return node;
}

void ObjectExtentions::SetLayerWithChildren(Node* node, std::string_view layerName) {
    if (!node) return;
    // The name is checked before the first assignment, so an unknown layer cannot leave the tree
    // half changed.
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Log::Warning(fmt::format("SetLayerWithChildren: there is no layer named '{}'", layerName));
        return;
    }
    node->layer = layer;
    for (Node* child : node->Children()) SetLayerWithChildren(child, layerName);
}

Bounds ObjectExtentions::OrthographicBounds(const Camera* camera) {
    if (!camera) return {};
    const float height = camera->orthographicSize;
    // The casts prevent integer division, which would turn 1080 / 1920 into 0. With them the
    // aspect is 0.5625, and an `orthographicSize` of 5 gives 2.8125 by 5.
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const Vector3 centre = camera->node() ? camera->node()->transform()->position() : Vector3{};
    return Bounds{centre, {aspect * height, height, 0.0f}};
}
