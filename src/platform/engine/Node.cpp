/*
 * Keeps the tree of nodes and carries changes of activity or place down to the components.
 * SetActive and AddChild both end in RefreshActiveState, which compares the wanted state with the
 * present one and wakes, enables or disables accordingly. A move passes the owning pointer from
 * DetachFromOwner to AddChild or AddRoot, so a node has one owner at a time. Destruction is left
 * to the engine, which must exist for that and for making roots.
 */
#include "platform/engine/Node.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

#include <algorithm>

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
    auto node = CreateDetached(std::move(name));
    if (parent) return parent->AddChild(std::move(node));
    return Engine::Current()->ActiveScene().AddRoot(std::move(node));
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) { return std::make_unique<Node>(std::move(name)); }

// --- Activity ---------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveState();
}

// If the state stands, the walk ends here, since nothing changes for the children either. A change
// is stored before the callbacks run, so nested calls already read the new state.
void Node::RefreshActiveState() {
    const bool shouldBeActive =
        activeSelf_ && scene_ && !IsPendingDestroy() && (!parent_ || parent_->activeInHierarchy_);
    if (shouldBeActive == activeInHierarchy_) return;
    activeInHierarchy_ = shouldBeActive;
    Engine* engine = Engine::Current();
    for (Component* component : Components()) {
        Ref<Component> alive(component);
        if (shouldBeActive) {
            // Awake runs even on a component that is switched off; ApplyEnable then looks at
            // enabled_. The Ref is there because Awake may destroy the component at once.
            Wake(*component);
            if (alive) ApplyEnable(*component);
        } else {
            ApplyDisable(*component);
            // Done for disabled components too, for which ApplyDisable returns early.
            if (engine) engine->routines().StopAllOwnedBy(component);
        }
        // A callback may have switched the node again; the newer call has done the rest.
        if (activeInHierarchy_ != shouldBeActive) return;
    }
    for (Node* child : Children()) child->RefreshActiveState();
}

void Node::Wake(Component& component) {
    if (component.awake_ || !activeInHierarchy_) return;
    component.awake_ = true;
    component.Awake();
}

// enabled_ is what is wanted, enableApplied_ whether OnEnable has been delivered; together they
// keep OnEnable and OnDisable in pairs. The flag is set before the callback, so a nested call does
// nothing. Start is only queued and runs in the engine's RunStarts.
void Node::ApplyEnable(Component& component) {
    if (!component.enabled_ || component.enableApplied_ || !activeInHierarchy_ || component.IsPendingDestroy()) return;
    Wake(component);
    component.enableApplied_ = true;
    component.OnEnable();
    if (!component.started_) Engine::Current()->QueueStart(component);
}

void Node::ApplyDisable(Component& component) {
    if (!component.enableApplied_) return;
    component.enableApplied_ = false;
    component.OnDisable();
}

// --- Hierarchy --------------------------------------------------------------------------

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> result;
    result.reserve(children_.size());
    for (const auto& child : children_) result.push_back(child.get());
    return result;
}

void Node::SetScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetScene(scene);
}

// Hands ownership to the caller; dropping the result deletes the subtree. scene_ and the active
// state are left as they were, so a move between two active parents in the world fires no
// OnDisable or OnEnable. Null means no list holds the node.
std::unique_ptr<Node> Node::DetachFromOwner() {
    std::vector<std::unique_ptr<Node>>* owner = nullptr;
    if (parent_) {
        owner = &parent_->children_;
    } else if (scene_) {
        owner = &scene_->roots_;
    }
    if (!owner) return nullptr;
    auto found = std::find_if(owner->begin(), owner->end(), [this](const auto& held) { return held.get() == this; });
    if (found == owner->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*found);
    owner->erase(found);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* newParent) {
    // A detached node has a null parent too, so scene_ tells it from a root; it must go on to the
    // error below.
    if (newParent == parent_ && (newParent || scene_)) {
        SetAsLastSibling();
        return;
    }
    // Checked before detaching: a node placed under itself would be owned by its own subtree, cut
    // off from the scene.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Cannot move node '" + name + "' under its own descendant '" + newParent->name + "'");
        return;
    }
    std::unique_ptr<Node> self = DetachFromOwner();
    if (!self) {
        Log::Error("Node '" + name + "' is detached; attach it with AddChild or Scene::AddRoot");
        return;
    }
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        Engine::Current()->ActiveScene().AddRoot(std::move(self));
    }
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    // Parent and scene must be set before the refresh, which reads both. Under a parent outside
    // the world the scene is null and the components stay asleep.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->SetScene(scene_);
    raw->RefreshActiveState();
    return raw;
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
    if (parent_) return parent_->children_;
    return scene_->roots_;
}

int Node::GetSiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& siblings = Siblings();
    const int current = GetSiblingIndex();
    // The target is the final index: in A, B, C, D, moving A to 2 first leaves B, C, D, and
    // inserting at 2 gives B, C, A, D. Values out of range go to the nearest end, which
    // SetAsLastSibling relies on.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_) {
        if (node == ancestor) return true;
    }
    return false;
}

// Takes the first child matching each part and never backtracks: with two children named Panel,
// only the first is searched for Button. Empty parts are skipped, so Panel//Button equals
// Panel/Button, and an empty path gives null.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Node*>(current);
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

// --- Components -------------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    transform_.OnComponentAdded();
    if (Engine* engine = Engine::Current()) engine->RegisterComponent(*raw);
    components_.push_back(std::move(component));
    // The component is owned and linked by now, so Awake can find its node and siblings. On an
    // inactive node it sleeps until RefreshActiveState wakes it.
    if (activeInHierarchy_) {
        Ref<Component> alive(raw);
        Wake(*raw);
        if (alive) ApplyEnable(*raw);
    }
    return raw;
}

Component* Node::GetComponent(std::string_view typeName) const {
    const auto& registry = ComponentRegistry::Instance();
    for (const auto& component : components_) {
        if (!component->IsPendingDestroy() && registry.NameOf(*component) == typeName) return component.get();
    }
    return nullptr;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> result;
    result.reserve(components_.size());
    for (const auto& component : components_) result.push_back(component.get());
    return result;
}

// --- Copy and destruction ---------------------------------------------------------------

namespace {
// The copy has no scene while it is built, so adding components and children runs no Awake; that
// waits until Copy attaches the finished tree.
std::unique_ptr<Node> CopyTree(const Node& original, bool warnUncopyable) {
    auto copy = Node::CreateDetached(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->transform()->CopyLocalFrom(*original.transform());
    if (!original.activeSelf()) copy->SetActive(false);
    for (Component* component : original.Components()) {
        if (component->IsPendingDestroy()) continue;
        if (auto cloned = component->Clone()) {
            copy->AddComponent(std::move(cloned));
        } else if (warnUncopyable) {
            Log::Warning("Instantiate: component '" + component->TypeName() + "' of '" + original.name +
                         "' cannot be copied and is left out");
        }
    }
    for (Node* child : original.Children()) copy->AddChild(CopyTree(*child, warnUncopyable));
    return copy;
}

Node* Copy(const Node* original, Node* parent, bool warnUncopyable) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    auto copy = CopyTree(*original, warnUncopyable);
    // Renamed before attaching, so Awake reads the new name; nodes below the root keep theirs.
    copy->name = original->name + "(Clone)";
    // With no parent on either side, as for a root or a detached template, the copy becomes a root
    // of the active scene.
    Node* target = parent ? parent : original->parent();
    if (target) return target->AddChild(std::move(copy));
    return Engine::Current()->ActiveScene().AddRoot(std::move(copy));
}
}  // namespace

Node* Instantiate(const Node* original, Node* parent) { return Copy(original, parent, true); }
Node* InstantiateLook(const Node* original, Node* parent) { return Copy(original, parent, false); }

void Destroy(Object* object) {
    if (object) Engine::Current()->QueueDestroy(*object);
}

void DestroyImmediate(Object* object) {
    if (object) Engine::Current()->DestroyNow(*object);
}

void DontDestroyOnLoad(Node* node) {
    if (node) Engine::Current()->KeepAcrossScenes(*node);
}
