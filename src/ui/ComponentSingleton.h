// ComponentSingleton<T>: what the scene-object singletons share: one shared T component, found
// in the loaded scenes or claimed by the first T that wakes; a later T is a duplicate and
// destroys its node; destroying any T forgets the shared one, so the next look-up searches.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

template <class T>
class ComponentSingleton : public Component {
public:
    static bool HasInstance() { return _instance != nullptr; }

protected:
    // The shared T, or the first active T in the loaded scenes; null when there is none.
    static T* Find() {
        if (!_instance) _instance = Engine::Current()->FindObjectOfType<T>();
        return _instance;
    }

    // Makes this the shared T; false (and the node destroyed) when another one already is.
    bool Claim() {
        if (_instance && _instance != this) {
            Destroy(node());
            return false;
        }
        _instance = static_cast<T*>(this);
        return true;
    }

    static T* Claimed() { return _instance; }

    void OnDestroy() override { _instance = nullptr; }

private:
    static inline T* _instance = nullptr;
};
