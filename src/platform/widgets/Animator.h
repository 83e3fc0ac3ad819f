// Animator: a state machine over integer parameters, with its states authored in the view
// template. Whenever a parameter changes (and when the animator is enabled), the first
// state whose conditions all hold becomes current; entering it sets the node properties it
// lists. While the animator is inactive or disabled, parameter changes are kept and take
// effect when it is enabled again.
//
// Template form:
//   {"type": "Animator", "parameters": {"State": 0}, "states": [
//     {"name": "Start", "when": {"State": 0}, "set": [{"path": "Step1", "active": true}]},
//     {"name": "Step1", "when": {"State": 1},
//      "set": [{"path": "Step1", "active": false}, {"path": "Hand", "anchoredPosition": [120, -40],
//               "localScale": [1.2, 1.2, 1], "color": "#FFFFFF", "alpha": 0.5,
//               "duration": 0.3, "ease": "OutBack"}]}]}
// "anchoredPosition" takes [x, y] or [x, y, depth]; "localEulerAngles" and "sizeDelta" are
// accepted too. With a "duration" the values are tweened rather than set; entering another
// state (or disabling the animator) stops the tweens of the one before.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/AnimatorState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Tween;

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    // A copy takes the states and parameters; the original's running tweens stay its own.
    Animator(const Animator& other);
    ~Animator() override;

    std::vector<AnimatorState> states;

    // Declares a parameter (or resets its value).
    void AddParameter(const std::string& name, int value = 0);
    // Sets a declared parameter; an undeclared one is reported and ignored.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // The current state's name; "" before any state was entered.
    std::string currentStateName() const;
    // Enters a state by name at once, whatever the parameters say, until they next change.
    void Play(const std::string& stateName);

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void OnEnable() override;
    void OnDisable() override { StopTweens(); }

private:
    void Evaluate();
    void Enter(int index);
    void Apply(const AnimatorNodeSetting& setting);
    void StopTweens();
    // The declared parameter of that name; null when there is none.
    std::pair<std::string, int>* FindParameter(const std::string& name);
    const std::pair<std::string, int>* FindParameter(const std::string& name) const;

    std::vector<std::pair<std::string, int>> parameters_;
    int current_ = -1;
    std::vector<std::shared_ptr<Tween>> tweens_;
};
