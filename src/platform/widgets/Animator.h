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
//               "localScale": [1.2, 1.2, 1], "color": "#FFFFFF", "alpha": 0.5}]}]}
// "anchoredPosition" takes [x, y] or [x, y, depth]; "localEulerAngles" and "sizeDelta" are
// accepted too.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/AnimatorState.h"

#include <string>
#include <utility>
#include <vector>

class Animator : public Cloneable<Animator> {
public:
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

private:
    void Evaluate();
    void Enter(int index);
    void Apply(const AnimatorNodeSetting& setting) const;

    std::vector<std::pair<std::string, int>> parameters_;
    int current_ = -1;
};
