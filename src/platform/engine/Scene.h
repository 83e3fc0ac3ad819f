// Scene: a named set of root nodes. The engine keeps the active scene and a second,
// never-unloaded scene for nodes kept across scene loads.
#pragma once

#include "platform/engine/Node.h"

#include <memory>
#include <string>
#include <vector>

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<Node*> GetRootGameObjects() const;
    // Takes a detached node as a new root; its components wake when it is active.
    Node* AddRoot(std::unique_ptr<Node> node);

private:
    friend class Node;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};
