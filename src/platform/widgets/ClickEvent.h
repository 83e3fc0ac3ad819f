// ClickEvent: what a button does when clicked. Two kinds of listener:
// - bindings from the view template, each naming a component type, a method registered
//   in ComponentMethods and an optional int or text argument. They are resolved at the
//   click against the nearest component of that type on the button's node or above it,
//   so components added after the view was built are found. They run first.
// - functions added by code. RemoveAllListeners takes these away and leaves the bindings.
// A copy (Instantiate) takes the bindings only, as code listeners belong to the original.
#pragma once

#include "platform/widgets/ComponentMethods.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

class Node;

struct ListenerBinding {
    std::string component;
    std::string method;
    MethodArgument argument;
};

class ClickEvent {
public:
    ClickEvent() = default;
    ClickEvent(const ClickEvent& other) : bindings(other.bindings) {}
    ClickEvent& operator=(const ClickEvent& other);

    std::vector<ListenerBinding> bindings;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // Code listeners only.
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the bindings, resolved from `context`, then the code listeners. A listener may
    // add or remove listeners; the change counts from the next click.
    void Invoke(Node* context) const;

    // Bindings as a template writes them:
    //   [{"component": "Item", "method": "OnClickItem"}, {"component": "Gallery", "method": "Select", "argument": 2}]
    // Malformed entries are skipped with a warning naming `where`.
    void ReadBindings(const nlohmann::ordered_json& list, const std::string& where);
    nlohmann::ordered_json WriteBindings() const;

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};
