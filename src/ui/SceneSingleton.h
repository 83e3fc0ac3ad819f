// SceneSingleton<T>: a manager that is a component of the current scene; it goes with it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeName.h"

// Keeps one shared T: Instance() gives the cached one, else an active T found in the loaded
// scenes, else one on a new node. Awake fills the cache, and a second T destroys its own node.
template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (_instance) return _instance;
        if (T* found = Engine::Current()->FindObjectOfType<T>()) {
            _instance = found;
            return _instance;
        }
        Node* node = Node::Create("");
        // The pointer returned below is the one T's Awake stores, so an override must call this
        // Awake.
        node->AddComponent<T>();
        node->name = FullTypeName<T>();
        return _instance;
    }

protected:
    void Awake() override {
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
