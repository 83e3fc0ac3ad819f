/*
 * Maps names to factories and types back to names, in one registry built on first use.
 */
#include "platform/engine/ComponentRegistry.h"

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(const std::string& typeName, std::type_index type, Factory factory) {
    factories_[typeName] = std::move(factory);
    // A type registered as A and then B is reported as B, though both names still create it.
    names_.insert_or_assign(type, typeName);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto found = factories_.find(typeName);
    return found == factories_.end() ? nullptr : found->second();
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    // typeid on a polymorphic reference gives the most derived type, so an unregistered subclass
    // does not get its base's name.
    auto found = names_.find(std::type_index(typeid(component)));
    return found == names_.end() ? std::string() : found->second;
}
