// TypeCatalogue: the kinds one part of the program provides, found by name: the engine's
// resource kinds, or the component types a library put into the component registry.
//
// The component registry is one table for the widgets and the game alike, so a component
// catalogue answers for every registered name; the catalogue's name still tells which part
// a qualified name ("Image, Widgets") asks for.
#pragma once

#include "config/AssemblyType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

class TypeCatalogue {
public:
    // A catalogue of loadable resource kinds.
    TypeCatalogue(std::string assembly, std::map<std::string, ResourceKind, std::less<>> resourceKinds);
    // A catalogue of the component types of the component registry.
    explicit TypeCatalogue(std::string assembly);

    const std::string& assembly() const { return assembly_; }
    std::optional<AssemblyType> Find(std::string_view typeName) const;

private:
    std::string assembly_;
    std::map<std::string, ResourceKind, std::less<>> resourceKinds_;
    bool components_ = false;
};
