/*
 * Holds a button's click bindings and code listeners, runs them, and converts the bindings to and
 * from JSON. Invoke looks up each binding's target by climbing from the clicked node, then hands
 * the call to ComponentMethods. A binding that cannot be resolved is logged and skipped, and the
 * rest still run.
 */
#include "platform/widgets/ClickEvent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"

// nextId_ is left alone, so an id handed out before the assignment cannot come to mean a listener
// added after it.
ClickEvent& ClickEvent::operator=(const ClickEvent& other) {
    bindings = other.bindings;
    listeners_.clear();
    return *this;
}

int ClickEvent::AddListener(std::function<void()> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void ClickEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void ClickEvent::RemoveAllListeners() { listeners_.clear(); }

void ClickEvent::Invoke(Node* context) const {
    // Both lists are copied so that a handler can change them without upsetting the loops; a
    // listener removed during this click therefore still runs in it.
    const auto boundNow = bindings;
    const auto listenersNow = listeners_;
    const std::string where = context ? context->Path() : std::string("?");
    for (const ListenerBinding& binding : boundNow) {
        Component* target = nullptr;
        for (Node* node = context; node && !target; node = node->parent())
            target = node->GetComponent(binding.component);
        if (!target) {
            Log::Warning("Click on '" + where + "': no component '" + binding.component + "' here or above for '" +
                         binding.method + "'");
            continue;
        }
        // False means that no registered entry accepted the component. An argument of the wrong
        // type is logged by the registered wrapper and still counts as found, so it gives one
        // warning, not two.
        if (!ComponentMethods::Instance().Invoke(*target, binding.method, binding.argument)) {
            Log::Warning("Click on '" + where + "': component '" + binding.component + "' has no method '" +
                         binding.method + "'");
        }
    }
    for (const Listener& listener : listenersNow) {
        // Calling an empty std::function would throw.
        if (listener.call) listener.call();
    }
}

void ClickEvent::ReadBindings(const nlohmann::ordered_json& list, const std::string& where) {
    // Cleared before the check, so a malformed list leaves no bindings rather than the old ones.
    bindings.clear();
    if (!list.is_array()) {
        Log::Warning(where + ": \"onClick\" must be a list of bindings");
        return;
    }
    for (const auto& entry : list) {
        const bool named = entry.is_object() && entry.contains("component") && entry["component"].is_string() &&
                           entry.contains("method") && entry["method"].is_string();
        if (!named) {
            Log::Warning(where + ": click binding " + entry.dump() + " needs text fields \"component\" and \"method\"");
            continue;
        }
        ListenerBinding binding{entry["component"].get<std::string>(), entry["method"].get<std::string>(), {}};
        if (entry.contains("argument")) {
            const auto& argument = entry["argument"];
            if (argument.is_number_integer()) {
                binding.argument = argument.get<int>();
            } else if (argument.is_string()) {
                binding.argument = argument.get<std::string>();
            } else {
                Log::Warning(where + ": click binding argument " + argument.dump() + " is neither an int nor a text");
                // Drops the whole binding instead of calling the method without its argument. A
                // number written as 2.0 ends here too, as JSON integers are the only numbers
                // accepted.
                continue;
            }
        }
        bindings.push_back(std::move(binding));
    }
}

nlohmann::ordered_json ClickEvent::WriteBindings() const {
    auto list = nlohmann::ordered_json::array();
    for (const ListenerBinding& binding : bindings) {
        nlohmann::ordered_json entry{{"component", binding.component}, {"method", binding.method}};
        // A binding without an argument matches neither test and gets no "argument" key, which
        // ReadBindings reads back as none.
        if (const int* value = std::get_if<int>(&binding.argument)) entry["argument"] = *value;
        if (const auto* text = std::get_if<std::string>(&binding.argument)) entry["argument"] = *text;
        list.push_back(std::move(entry));
    }
    return list;
}
