// PersistentSingleton<T>: a manager that is a component on a node kept across scenes.
//
// Instance() finds the first active T in the loaded scenes, or makes an unnamed node with
// a T on it. Every T, when it wakes, moves its node into the kept set and lists it in
// AllSceneSingletonSet; a second T destroys its own node.
#pragma once

#include "ui/base/AllSceneSingletonSet.h"
#include "ui/base/ComponentSingleton.h"

// The engine's "hide and don't save" flags, which a generated singleton node carries.
inline constexpr int HIDE_AND_DONT_SAVE = 61;

template <class T>
class PersistentSingleton : public ComponentSingleton<T> {
    using Base = ComponentSingleton<T>;

public:
    static T* Instance() {
        if (T* found = Base::Find()) return found;
        Node* node = Node::Create("");
        node->hideFlags = HIDE_AND_DONT_SAVE;
        node->AddComponent<T>();
        return Base::Claimed();
    }

protected:
    void Awake() override {
        DontDestroyOnLoad(this->node());
        AllSceneSingletonSet::Add(this->node());
        Base::Claim();
    }
};
