// Ref<T>: a weak handle to a node or component. It compares equal to null once the object
// is destroyed, as game code expects of a destroyed object. Keep Refs, not raw pointers,
// in anything that lives longer than one call.
#pragma once

#include "platform/engine/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : lifeline_(object ? object->Lifeline() : nullptr), object_(object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (lifeline_ && *lifeline_) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    friend bool operator==(const Ref& left, const Ref& right) { return left.Get() == right.Get(); }
    friend bool operator==(const Ref& ref, const T* object) { return ref.Get() == object; }

private:
    std::shared_ptr<Object*> lifeline_;
    T* object_ = nullptr;
};
