/*
 * Answers name look-ups from a fixed table of resource kinds or, for a component catalogue, from
 * the shared component registry.
 */
#include "config/TypeCatalogue.h"

#include "platform/engine/ComponentRegistry.h"

TypeCatalogue::TypeCatalogue(std::string assembly, std::map<std::string, ResourceKind, std::less<>> resourceKinds)
    : assembly_(std::move(assembly)), resourceKinds_(std::move(resourceKinds)) {}

TypeCatalogue::TypeCatalogue(std::string assembly) : assembly_(std::move(assembly)), components_(true) {}

std::optional<AssemblyType> TypeCatalogue::Find(std::string_view typeName) const {
    if (auto found = resourceKinds_.find(typeName); found != resourceKinds_.end()) {
        return AssemblyType{found->first, assembly_, found->second};
    }
    if (components_ && ComponentRegistry::Instance().Has(typeName)) {
        // With no resource kind attached, LoadFromResource can tell a component type from a
        // loadable resource and return nothing for it.
        return AssemblyType{std::string(typeName), assembly_, std::nullopt};
    }
    return std::nullopt;
}
