// Object: identity and lifetime shared by nodes and components.
//
// Every object has an instance id and a lifeline, a small shared cell that points at the
// object until it is destroyed. `Ref<T>` holds the lifeline, not the object, so a handle
// kept across frames reads as null once its object is gone instead of dangling.
#pragma once

#include <memory>

class Object {
public:
    Object();
    // A copy is a new object: fresh id, fresh lifeline.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }

    // True from the call to Destroy until the object is really gone.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    const std::shared_ptr<Object*>& Lifeline() const { return lifeline_; }

protected:
    // Cuts the lifeline: every Ref to this object reads null from now on.
    void CutLifeline();

private:
    friend class Engine;
    int instanceId_;
    std::shared_ptr<Object*> lifeline_;
    bool pendingDestroy_ = false;
};
