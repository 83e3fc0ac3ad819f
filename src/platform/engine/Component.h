// Component: behaviour attached to a node, with the lifecycle a game engine gives it.
//
// Order of callbacks: Awake when the component first finds its node active in the world;
// OnEnable each time it becomes active and enabled; Start once, in the frame step before its
// first Update; Update and LateUpdate every frame while active and enabled; OnDisable when it
// stops being active and enabled; OnDestroy when it is destroyed, if it was ever awake.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

#include <memory>
#include <string>

class Node;
// Template properties; only components that read or write them include PropertyBag.h, which
// keeps the JSON library out of every file that merely uses a component.
class PropertyBag;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    Node* node() const { return node_; }
    // The name the component registry knows this type by ("" when unregistered).
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Convenience look-ups on the owning node.
    template <class T>
    T* GetComponent() const;

    // Timed routines owned by this component: they stop when its node is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // A copy of this component with the same state, for Instantiate. Types that cannot be
    // copied return nullptr and are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Template properties: a view template sets them after creating the component, and
    // writing them back gives the same template again.
    virtual void ReadProperties(const PropertyBag& properties) { (void)properties; }
    virtual void WriteProperties(PropertyBag& properties) const { (void)properties; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application lost (true) or regained (false) the player's attention: on a desktop,
    // the window's focus.
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }

private:
    friend class Node;
    friend class Engine;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    size_t updateSlot_ = 0;
};

// Clone() for a copyable component type: `class Spinner : public Cloneable<Spinner> {...}`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Node completes the templates above that need it.
#include "platform/engine/Node.h"
