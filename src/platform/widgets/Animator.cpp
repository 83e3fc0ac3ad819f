/*
 * Turns integer parameters into node properties. SetInteger and OnEnable run Evaluate, which picks
 * the first matching state for Enter; Play goes to Enter directly. Enter stops the tweens of the
 * state before and passes each setting to Apply, which writes values at once or starts tweens and
 * keeps them in tweens_ for StopTweens to kill. ReadProperties builds the parameters and states
 * from JSON, and WriteProperties puts them back in the same form.
 */
#include "platform/widgets/Animator.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"

#include <algorithm>

namespace {
std::string Where(const Component& component) {
    return "Animator on '" + (component.node() ? component.node()->Path() : std::string("?")) + "'";
}

// Fills an optional field only when its key is present, so that Apply leaves alone whatever a
// state does not mention.
AnimatorNodeSetting ReadSetting(const nlohmann::ordered_json& json, const std::string& where) {
    const PropertyBag bag(json);
    AnimatorNodeSetting setting;
    setting.path = bag.GetString("path", "");
    if (bag.Has("active")) setting.active = bag.GetBool("active", true);
    if (bag.Has("anchoredPosition")) {
        const Vector3 position = bag.GetVector3("anchoredPosition", {});
        setting.anchoredPosition = Vector2{position.x, position.y};
        // The vector has a z even when the template gives two numbers, so the length of the raw
        // array decides: [120, -40] leaves depth unset and [120, -40, 5] sets it to 5.
        if (const auto* raw = bag.GetRaw("anchoredPosition"); raw->is_array() && raw->size() > 2)
            setting.depth = position.z;
    }
    if (bag.Has("sizeDelta")) setting.sizeDelta = bag.GetVector2("sizeDelta", {});
    if (bag.Has("localScale")) setting.localScale = bag.GetVector3("localScale", Vector3::one());
    if (bag.Has("localEulerAngles")) setting.localEulerAngles = bag.GetVector3("localEulerAngles", {});
    if (bag.Has("color")) setting.color = bag.GetColor("color", Color::white());
    if (bag.Has("alpha")) setting.alpha = bag.GetFloat("alpha", 1.0f);
    setting.duration = bag.GetFloat("duration", 0.0f);
    setting.ease = bag.GetString("ease", "");
    if (!setting.ease.empty() && !EaseByName(setting.ease)) {
        Log::Warning(where + ": unknown ease '" + setting.ease + "' for '" + setting.path + "'; using OutQuad");
        // An emptied name means OutQuad in Apply, and WriteSetting leaves it out, so the unknown
        // name is not saved again.
        setting.ease.clear();
    }
    // Comes after all the reads above, so that only keys none of them asked for are reported.
    for (const std::string& unknown : bag.UnreadNames()) {
        Log::Warning(where + ": unknown state property '" + unknown + "' for '" + setting.path + "'");
    }
    return setting;
}

nlohmann::ordered_json WriteSetting(const AnimatorNodeSetting& setting) {
    PropertyBag bag;
    bag.Set("path", setting.path);
    if (setting.active) bag.Set("active", *setting.active);
    if (setting.anchoredPosition) {
        if (setting.depth) {
            bag.Set("anchoredPosition",
                    Vector3{setting.anchoredPosition->x, setting.anchoredPosition->y, *setting.depth});
        } else {
            bag.Set("anchoredPosition", *setting.anchoredPosition);
        }
    }
    if (setting.sizeDelta) bag.Set("sizeDelta", *setting.sizeDelta);
    if (setting.localScale) bag.Set("localScale", *setting.localScale);
    if (setting.localEulerAngles) bag.Set("localEulerAngles", *setting.localEulerAngles);
    if (setting.color) bag.Set("color", *setting.color);
    if (setting.alpha) bag.Set("alpha", *setting.alpha);
    // A duration of 0 and an empty ease are what ReadSetting assumes for missing keys, so leaving
    // them out reads back the same. A negative duration is dropped too, as Apply treats it like 0.
    if (setting.duration > 0.0f) bag.Set("duration", setting.duration);
    if (!setting.ease.empty()) bag.Set("ease", setting.ease);
    return bag.Values();
}
}

// The copied current_ holds only until the copy is enabled: OnEnable resets it and enters the
// matching state afresh.
Animator::Animator(const Animator& other)
    : Cloneable(other), states(other.states), parameters_(other.parameters_), current_(other.current_) {}

Animator::~Animator() { StopTweens(); }

void Animator::StopTweens() {
    // Finished tweens stay in the list until this runs, so some of these may have ended already.
    for (const auto& tween : tweens_) tween->Kill();
    tweens_.clear();
}

// The result points into parameters_, so it must be used before AddParameter can grow the vector
// and move its elements.
std::pair<std::string, int>* Animator::FindParameter(const std::string& name) {
    for (auto& parameter : parameters_) {
        if (parameter.first == name) return &parameter;
    }
    return nullptr;
}

const std::pair<std::string, int>* Animator::FindParameter(const std::string& name) const {
    for (const auto& parameter : parameters_) {
        if (parameter.first == name) return &parameter;
    }
    return nullptr;
}

// Does not evaluate: a new value selects a state only at the next SetInteger or OnEnable.
void Animator::AddParameter(const std::string& name, int value) {
    if (auto* parameter = FindParameter(name)) {
        parameter->second = value;
    } else {
        parameters_.emplace_back(name, value);
    }
}

void Animator::SetInteger(const std::string& name, int value) {
    auto* parameter = FindParameter(name);
    if (!parameter) {
        Log::Warning(Where(*this) + ": parameter '" + name + "' does not exist");
        return;
    }
    parameter->second = value;
    // Runs even when the value is the same as before, so after a Play this call can bring back the
    // state that the parameters select.
    if (isActiveAndEnabled()) Evaluate();
}

// An undeclared parameter reads as 0, so a condition that compares one with 0 holds.
int Animator::GetInteger(const std::string& name) const {
    const auto* parameter = FindParameter(name);
    return parameter ? parameter->second : 0;
}

std::string Animator::currentStateName() const {
    // The range check covers -1 before the first state and an index left over when the public list
    // of states has become shorter.
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[static_cast<size_t>(current_)].name
                                                                       : "";
}

void Animator::Play(const std::string& stateName) {
    auto found =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == stateName; });
    if (found == states.end()) {
        Log::Warning(Where(*this) + ": no state '" + stateName + "'");
        return;
    }
    // Enter is called without a look at current_, so playing the current state again applies its
    // settings and starts its tweens anew.
    Enter(static_cast<int>(found - states.begin()));
}

void Animator::OnEnable() {
    // No state has index -1, so Evaluate enters the matching state even if it was current before
    // the animator was disabled. Its settings are applied again, and the tweens that OnDisable
    // stopped start over.
    current_ = -1;
    Evaluate();
}

// The order of the states is their priority. With A on State 1 followed by B without conditions,
// State 1 selects A and other values select B; with B first, A would never be selected. If nothing
// matches, the current state and its tweens carry on.
void Animator::Evaluate() {
    for (size_t i = 0; i < states.size(); ++i) {
        const bool matches =
            std::all_of(states[i].conditions.begin(), states[i].conditions.end(),
                        [this](const auto& condition) { return GetInteger(condition.first) == condition.second; });
        if (!matches) continue;
        if (static_cast<int>(i) != current_) Enter(static_cast<int>(i));
        return;
    }
}

void Animator::Enter(int index) {
    StopTweens();
    // Set before the settings are applied, because Apply names the current state in its warning
    // and an Evaluate reached from a setting compares against it.
    current_ = index;
    // A copy: a setting may deactivate this animator's own node and so re-enter OnEnable later.
    const AnimatorState state = states[static_cast<size_t>(index)];
    for (const AnimatorNodeSetting& setting : state.settings) Apply(setting);
}

void Animator::Apply(const AnimatorNodeSetting& setting) {
    Node* target = setting.path.empty() ? node() : node()->Find(setting.path);
    if (!target) {
        Log::Warning(Where(*this) + ": state '" + currentStateName() + "' names no node '" + setting.path + "'");
        return;
    }
    RectTransform* frame = target->transform();
    const bool tweened = setting.duration > 0.0f;
    const Ease ease = EaseByName(setting.ease).value_or(Ease::OutQuad);
    // Each tween started below must pass through here, or StopTweens could not reach it and it
    // would go on writing after the next state is entered.
    const auto keep = [&](const std::shared_ptr<Tween>& tween) { tweens_.push_back(tween->SetEase(ease)); };
    if (setting.anchoredPosition) {
        if (tweened) {
            keep(DOAnchorPos(target, *setting.anchoredPosition, setting.duration));
        } else {
            frame->SetAnchoredPosition(*setting.anchoredPosition);
        }
    }
    if (setting.depth) {
        // Reads the whole position back so that only z changes; x and y stay as they stand at this
        // point.
        Vector3 position = frame->anchoredPosition3D();
        position.z = *setting.depth;
        frame->SetAnchoredPosition3D(position);
    }
    if (setting.sizeDelta) frame->SetSizeDelta(*setting.sizeDelta);
    if (setting.localScale) {
        if (tweened) {
            keep(DOScale(target, *setting.localScale, setting.duration));
        } else {
            frame->SetLocalScale(*setting.localScale);
        }
    }
    if (setting.localEulerAngles) {
        if (tweened) {
            keep(DOLocalRotate(target, *setting.localEulerAngles, setting.duration));
        } else {
            frame->SetLocalEulerAngles(*setting.localEulerAngles);
        }
    }
    Graphic* graphic = target->GetComponent<Graphic>();
    if (setting.color) {
        if (!graphic) {
            Log::Warning(Where(*this) + ": node '" + setting.path + "' has no graphic to colour");
        } else if (tweened) {
            keep(DOColor(graphic, *setting.color, setting.duration));
        } else {
            graphic->color = *setting.color;
        }
    }
    // Follows the colour because that has an alpha of its own. When both are set at once on a node
    // without a canvas group, a white of alpha 1 followed by alpha 0.5 ends at 0.5; the other
    // order would end at 1. A canvas group is preferred to the graphic when the node has both.
    if (setting.alpha) {
        auto* group = target->GetComponent<CanvasGroup>();
        if (!group && !graphic) {
            Log::Warning(Where(*this) + ": node '" + setting.path + "' has no canvas group or graphic for alpha");
        } else if (tweened) {
            keep(group ? DOFade(group, *setting.alpha, setting.duration)
                       : DOFade(graphic, *setting.alpha, setting.duration));
        } else if (group) {
            group->alpha = *setting.alpha;
        } else {
            graphic->color.a = *setting.alpha;
        }
    }
    // Last, as it may switch this animator off.
    if (setting.active) target->SetActive(*setting.active);
}

void Animator::ReadProperties(const PropertyBag& properties) {
    const std::string where = Where(*this);
    // Read before the states, so that the check for undeclared parameters finds those declared
    // here. They are merged: a parameter that the template does not list keeps its value.
    if (const auto* parameters = properties.GetRaw("parameters")) {
        if (!parameters->is_object()) {
            Log::Warning(where + ": \"parameters\" must map names to integers");
        } else {
            for (const auto& [name, value] : parameters->items()) {
                if (value.is_number_integer()) {
                    AddParameter(name, value.get<int>());
                } else {
                    Log::Warning(where + ": parameter '" + name + "' is not an integer");
                }
            }
        }
    }
    // The states are replaced, not merged, and the list ends up empty when "states" is absent or
    // is not a list.
    states.clear();
    const auto* list = properties.GetRaw("states");
    if (!list) return;
    if (!list->is_array()) {
        Log::Warning(where + ": \"states\" must be a list");
        return;
    }
    for (const auto& json : *list) {
        const PropertyBag bag(json);
        AnimatorState state;
        // An unnamed state is called after its position, so the third in the list becomes
        // "State2".
        state.name = bag.GetString("name", "State" + std::to_string(states.size()));
        if (const auto* when = bag.GetRaw("when"); when && when->is_object()) {
            for (const auto& [name, value] : when->items()) {
                if (!value.is_number_integer()) {
                    Log::Warning(where + ": state '" + state.name + "' compares '" + name + "' with a non-integer");
                    // A skipped condition no longer restricts the state; if it was the only one,
                    // the state always matches.
                    continue;
                }
                if (!FindParameter(name)) {
                    Log::Warning(where + ": state '" + state.name + "' uses undeclared parameter '" + name + "'");
                }
                // Kept even when the parameter is undeclared: it compares against 0 until
                // AddParameter declares the name.
                state.conditions.emplace_back(name, value.get<int>());
            }
        }
        if (const auto* set = bag.GetRaw("set"); set && set->is_array()) {
            for (const auto& setting : *set) state.settings.push_back(ReadSetting(setting, where));
        }
        for (const std::string& unknown : bag.UnreadNames()) {
            Log::Warning(where + ": unknown field '" + unknown + "' in state '" + state.name + "'");
        }
        states.push_back(std::move(state));
    }
}

void Animator::WriteProperties(PropertyBag& properties) const {
    auto parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters_) parameters[name] = value;
    properties.SetRaw("parameters", std::move(parameters));
    auto list = nlohmann::ordered_json::array();
    for (const AnimatorState& state : states) {
        auto when = nlohmann::ordered_json::object();
        for (const auto& [name, value] : state.conditions) when[name] = value;
        auto set = nlohmann::ordered_json::array();
        for (const AnimatorNodeSetting& setting : state.settings) set.push_back(WriteSetting(setting));
        // Each inner pair starts with a string, so the JSON library makes the braces one object.
        // The array keeps the states in order, which Evaluate depends on.
        list.push_back({{"name", state.name}, {"when", std::move(when)}, {"set", std::move(set)}});
    }
    properties.SetRaw("states", std::move(list));
}
