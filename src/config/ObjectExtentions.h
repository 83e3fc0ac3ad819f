// ObjectExtentions: helpers over the node tree (named descendants and their components,
// children by index or direct path, components by type name) and lists used as stacks.
//
// The "FindAChild" family goes through the descendant search (AppHelper::FindTheChild):
// a name or slash path is resolved directly under the node first, then depth-first
// through the children in order. The "ByName" family takes the direct path only.
#pragma once

#include "config/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "util/AppHelper.h"

#include <string>
#include <string_view>
#include <vector>

class Camera;

class ObjectExtentions {
public:
    // --- Descendant search ----------------------------------------------------------------
    static Node* FindAChild(const Node* node, std::string_view name) { return AppHelper::FindTheChild(node, name); }
    template <class T>
    static T* FindAChild(const Node* node, std::string_view name) {
        Node* child = FindAChild(node, name);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // The component registered as `componentType` on the found node.
    static Component* FindAChildByType(const Node* node, std::string_view name, std::string_view componentType);

    // --- Objects and their nodes ----------------------------------------------------------
    // The index-th direct child of the object's node; null when out of range.
    static Node* GetChild(Object* obj, int index);
    // The node itself, or the node a component sits on; null for anything else.
    static Node* GetNode(Object* obj);
    template <class T>
    static T* GetComponent(Object* obj) {
        if (auto* self = dynamic_cast<T*>(obj)) return self;
        Node* node = GetNode(obj);
        return node ? node->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* AddComponent(Object* obj) {
        if (auto* self = dynamic_cast<T*>(obj)) return self;
        Node* node = GetNode(obj);
        if (!node) return nullptr;
        node->AddComponent<T>();
        return node->GetComponent<T>();
    }

    // --- Direct paths ---------------------------------------------------------------------
    // The component registered as `componentType` at the direct path `name` under `p`; an
    // empty name means `p` itself.
    static Component* GetChildByName(const Node* p, std::string_view name, std::string_view componentType);
    // Every component of the kind "componentType, componentAssembly" at and below the node
    // at the direct path `name`, inactive ones too when `includeInactive`. An unknown kind
    // is the error "Invalid component, name: {0}, assembly: {1}"; a missing node gives
    // nothing, silently.
    static std::vector<Component*> GetChildrenByName(const Node* p, std::string_view name,
                                                     std::string_view componentType,
                                                     std::string_view componentAssembly, bool includeInactive);
    // The node at the direct path `name` under `p`; a failure is logged as an exception.
    static Node* GetNodeByName(const Node* p, std::string_view name);

    // Puts the node and all its descendants on the render layer of that name; an unknown name
    // is a warning and changes nothing.
    static void SetLayerWithChildren(Node* node, std::string_view layerName);

    // A box round what an orthographic camera sees, centred on the camera; empty for none.
    static Bounds OrthographicBounds(const Camera* camera);

    // --- Lists as stacks, top at the end ----------------------------------------------------
    template <class T>
    static void Push(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
    }
    // The top item, removed; the empty value when the list is empty.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }
    template <class T>
    static T Peek(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    // The item at `index`; the empty value when out of range.
    template <class T>
    static T At(const std::vector<T>& list, int index) {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T{};
    }
};
