// ComponentSingleton<T>: what the scene-object singletons share: one shared T component, found
// in the loaded scenes or claimed by the first T that wakes; a later T is a duplicate and
// destroys its node; destroying any T forgets the shared one, so the next look-up searches.
// The shared T is held by a Ref, so it reads null once destroyed whatever its tear-down does.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

template <class T>
class ComponentSingleton : public Component {
public:
    static bool HasInstance() { return _instance.Get() != nullptr; }

protected:
    // The shared T, or the first active T in the loaded scenes; null when there is none.
    static T* Find() {
        if (!_instance.Get()) _instance = Engine::Current()->FindObjectOfType<T>();
        return _instance.Get();
    }

    // Makes this the shared T; false (and the node destroyed) when another one already is.
    bool Claim() {
        T* self = static_cast<T*>(this);
        if (T* shared = _instance.Get(); shared && shared != self) {
            Destroy(node());
            return false;
        }
        _instance = self;
        return true;
    }

    static T* Claimed() { return _instance.Get(); }

    void OnDestroy() override { _instance = nullptr; }

private:
    static inline Ref<T> _instance;
};
