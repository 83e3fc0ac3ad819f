// PersistentSingleton<T>: a manager that is a component on a node kept across scenes.
//
// Instance() finds the first active T in the loaded scenes, or makes an unnamed node with
// a T on it. Every T, when it wakes, moves its node into the kept set; a second T destroys
// its own node. Destroying any T clears the shared reference, so the next Instance()
// searches again.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "ui/AllSceneSingletonSet.h"

// The engine's "hide and don't save" flags, which a generated singleton node carries.
inline constexpr int HIDE_AND_DONT_SAVE = 61;

template <class T>
class PersistentSingleton : public Component {
public:
    static T* Instance() {
        if (_instance) return _instance;
        if (T* found = Engine::Current()->FindObjectOfType<T>()) {
            _instance = found;
            return _instance;
        }
        Node* node = Node::Create("");
        node->hideFlags = HIDE_AND_DONT_SAVE;
        node->AddComponent<T>();
        return _instance;
    }

    static bool HasInstance() { return _instance != nullptr; }

protected:
    void Awake() override {
        DontDestroyOnLoad(node());
        AllSceneSingletonSet::Add(node());
        if (_instance && _instance != this) {
            Destroy(node());
            return;
        }
        _instance = static_cast<T*>(this);
    }

    void OnDestroy() override { _instance = nullptr; }

private:
    static inline T* _instance = nullptr;
};
