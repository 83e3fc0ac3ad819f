/*
 * Passes a component's requests on: enabling to its node, coroutines to the current engine, its
 * type name to the registry.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

// The node and lifecycle flags keep their defaults, so a copy starts unattached and not yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (Engine* engine = Engine::Current()) engine->UnregisterComponent(*this);
}

std::string Component::TypeName() const { return ComponentRegistry::Instance().NameOf(*this); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a node only the flag changes, and no enable or disable step runs.
    if (!node_) return;
    if (enabled) {
        node_->ApplyEnable(*this);
    } else {
        node_->ApplyDisable(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the node '" + (node_ ? node_->name : std::string("?")) +
                     "' is inactive");
        return RoutineHandle();
    }
    // Passing this as owner is what lets StopAllCoroutines find the routine later.
    return Engine::Current()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { Engine::Current()->routines().StopAllOwnedBy(this); }
