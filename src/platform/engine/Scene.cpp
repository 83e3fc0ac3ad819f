/*
 * Owns the root nodes and hands out raw pointers, which stay valid while roots_ grows.
 */
#include "platform/engine/Scene.h"

Scene::~Scene() = default;

std::vector<Node*> Scene::GetRootGameObjects() const {
    std::vector<Node*> result;
    result.reserve(roots_.size());
    for (const auto& root : roots_) result.push_back(root.get());
    return result;
}

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(node));
    // Scene first: a node outside the world cannot be active in the hierarchy.
    raw->SetScene(this);
    raw->RefreshActiveState();
    return raw;
}
