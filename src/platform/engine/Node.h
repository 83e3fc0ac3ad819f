// Node: one element of the scene tree. It owns its children and its components.
//
// A node is "in the world" when it belongs to a loaded scene (or to the set kept across
// scenes); nodes being built off-tree, such as a template under construction, are not, and
// their components stay asleep until the node is attached. Active-in-hierarchy means the
// node and all its ancestors are active and the node is in the world.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;

    // A new node under `parent`, or a root of the active scene when parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A new node outside every scene; attach it with SetParent or Scene::AddRoot.
    static std::unique_ptr<Node> CreateDetached(std::string name);

    std::string name;
    std::string tag = "Untagged";
    // Editor-facing flags of an engine object; generated singletons carry "hide and don't save".
    int hideFlags = 0;
    // The render layer the node is on (see LayerMask).
    int layer = 0;
    bool CompareTag(std::string_view other) const { return tag == other; }

    // --- Activity -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- Placement ------------------------------------------------------------------------
    RectTransform* transform() { return &transform_; }
    const RectTransform* transform() const { return &transform_; }

    // --- Hierarchy ------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    std::vector<Node*> Children() const;
    // Moves this node under `newParent` (null: a root of the active scene), as last child.
    void SetParent(Node* newParent);
    // Adopts a detached node as the last child.
    Node* AddChild(std::unique_ptr<Node> child);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node* ancestor) const;
    // A direct child by name, or a descendant by slash path ("Panel/Button/Text").
    Node* Find(std::string_view path) const;
    // The node's path from its root, "Root/Panel/Button".
    std::string Path() const;

    // --- Components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Look-up by registered type name, as templates and string-driven code use it.
    Component* GetComponent(std::string_view typeName) const;
    std::vector<Component*> Components() const;

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void RefreshActiveState();
    void SetScene(Scene* scene);
    void Wake(Component& component);
    void ApplyEnable(Component& component);
    void ApplyDisable(Component& component);
    std::unique_ptr<Node> DetachFromOwner();
    std::vector<std::unique_ptr<Node>>& Siblings() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    RectTransform transform_{*this};  // declared before the components, which die first
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Copies a node with its subtree and the state of its copyable components. The copy is
// placed under `parent`, or beside the original when parent is null. A component that
// cannot be copied is left out with a warning.
Node* Instantiate(const Node* original, Node* parent = nullptr);
// The same copy taken as a picture of the node (a spotlight, a drag image): it is meant to
// look like the original, not to act like it, so the components that cannot be copied (the
// original's behaviour) are left out without a word.
Node* InstantiateLook(const Node* original, Node* parent = nullptr);
// Marks a node or a component for destruction at the end of the frame.
void Destroy(Object* object);
// Destroys at once; for the few callers that cannot wait for the end of the frame.
void DestroyImmediate(Object* object);
// Keeps a root node (or the root of a node) alive across scene loads.
void DontDestroyOnLoad(Node* node);

// --- Template definitions ---------------------------------------------------------------

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return raw;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsPendingDestroy()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (component->IsPendingDestroy()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
    }
    return result;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& component : components_) {
        if (component->IsPendingDestroy()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (auto* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
