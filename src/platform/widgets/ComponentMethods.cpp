/*
 * Keeps a table from method name to one invoker per component type, and calls the one that fits a
 * given component.
 */
#include "platform/widgets/ComponentMethods.h"

#include <algorithm>

ComponentMethods& ComponentMethods::Instance() {
    static ComponentMethods instance;
    return instance;
}

void ComponentMethods::Add(const std::string& method, std::type_index type, Invoker call) {
    auto& entries = methods_[method];
    auto same = std::find_if(entries.begin(), entries.end(), [type](const Entry& entry) { return entry.type == type; });
    if (same != entries.end()) {
        // Registering the same type and name again replaces the earlier call.
        same->call = std::move(call);
    } else {
        entries.push_back({type, std::move(call)});
    }
}

bool ComponentMethods::Invoke(Component& component, std::string_view method, const MethodArgument& argument) const {
    auto found = methods_.find(method);
    if (found == methods_.end()) return false;
    const std::type_index exact(typeid(component));
    for (const Entry& entry : found->second) {
        if (entry.type == exact) return entry.call(component, argument);
    }
    // With no entry for the exact type, entries are tried in registration order; each returns
    // false if its cast fails, and the first that succeeds ends the search.
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const Entry& entry) { return entry.call(component, argument); });
}
