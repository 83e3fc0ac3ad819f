/*
 * Searches the engine's roots in turn, depth-first, and stops at the first match.
 */
#include "ui/base/NodeTags.h"

#include "platform/engine/Engine.h"

namespace {

Node* FindBelow(Node& node, std::string_view tag) {
    // Cuts off the whole branch: below an inactive node nothing is active, and children of a node
    // awaiting destruction go with it.
    if (!node.activeInHierarchy() || node.IsPendingDestroy()) return nullptr;
    if (node.CompareTag(tag)) return &node;
    for (Node* child : node.Children()) {
        if (Node* found = FindBelow(*child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

Node* NodeTags::FindWithTag(std::string_view tag) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (Node* root : engine->AllRoots()) {
        if (Node* found = FindBelow(*root, tag)) return found;
    }
    return nullptr;
}
