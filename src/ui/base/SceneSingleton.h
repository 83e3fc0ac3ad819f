// SceneSingleton<T>: a manager that is a component of the current scene; it goes with it.
// Instance() finds the first active T, or makes a node named after T's class with a T on it.
#pragma once

#include "platform/engine/TypeName.h"
#include "ui/base/ComponentSingleton.h"

template <class T>
class SceneSingleton : public ComponentSingleton<T> {
    using Base = ComponentSingleton<T>;

public:
    static T* Instance() {
        if (T* found = Base::Find()) return found;
        Node* node = Node::Create(FullTypeName<T>());
        node->AddComponent<T>();
        return Base::Claimed();
    }

protected:
    void Awake() override { Base::Claim(); }
};
