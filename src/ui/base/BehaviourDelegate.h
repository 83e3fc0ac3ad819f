// BehaviourDelegate: forwards its node's lifecycle to callbacks. The forms manager puts
// one on every form view, pointing at the form, with the destroy hook set to the form's
// OnDestroyRoot, so a form learns whenever its view goes, whatever destroyed it.
//
// It is not copied with its node: a copy of a view belongs to no form.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <memory>

class UIBase;

class BehaviourDelegate : public Component {
public:
    using Callback = std::function<void()>;
    using PauseCallback = std::function<void(bool pauseStatus)>;

    // The form whose view carries this forwarder. Weak: the destroy hook the manager sets
    // is what holds the form until its view has gone.
    std::weak_ptr<UIBase> uIBase;
    Callback _OnAwake;
    Callback _OnStart;
    Callback _OnUpdate;
    Callback _OnEnable;
    Callback _OnDisable;
    Callback _OnDestroy;
    PauseCallback _OnApplicationPause;

    void RegisterAwake(Callback callback) { _OnAwake = std::move(callback); }
    void RegisterStart(Callback callback) { _OnStart = std::move(callback); }
    void RegisterOnUpdate(Callback callback) { _OnUpdate = std::move(callback); }
    void RegisterOnEnable(Callback callback) { _OnEnable = std::move(callback); }
    void RegisterOnDisable(Callback callback) { _OnDisable = std::move(callback); }
    void RegisterOnDestory(Callback callback) { _OnDestroy = std::move(callback); }
    void RegisterOnApplicationPause(PauseCallback callback) { _OnApplicationPause = std::move(callback); }
    void UnregisterAwake() { _OnAwake = nullptr; }
    void UnregisterStartDelegate() { _OnStart = nullptr; }
    void UnregisterUpdate() { _OnUpdate = nullptr; }
    void UnregisterEnableDelegate() { _OnEnable = nullptr; }
    void UnregisterDisableDelegate() { _OnDisable = nullptr; }
    void UnregisterDestroyDelegate() { _OnDestroy = nullptr; }

protected:
    void Awake() override { Run(_OnAwake); }
    void Start() override { Run(_OnStart); }
    void Update() override { Run(_OnUpdate); }
    void OnEnable() override { Run(_OnEnable); }
    void OnDisable() override { Run(_OnDisable); }
    void OnDestroy() override { Run(_OnDestroy); }
    void OnApplicationPause(bool pauseStatus) override {
        if (!_OnApplicationPause) return;
        PauseCallback call = _OnApplicationPause;
        call(pauseStatus);
    }

private:
    // Runs a copy, so a callback that replaces or clears itself finishes safely.
    static void Run(const Callback& callback) {
        if (!callback) return;
        Callback call = callback;
        call();
    }
};
