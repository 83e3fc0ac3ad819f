// AssemblyType: a kind of resource or component found by name in a type catalogue.
#pragma once

#include "platform/resources/ResourceStore.h"

#include <optional>
#include <string>

struct AssemblyType {
    // The kind's name, as resources and templates write it ("TextAsset", "Image").
    std::string fullName;
    // The catalogue that provides it.
    std::string assembly;
    // Set for kinds the packaged store can load; components have none.
    std::optional<ResourceKind> resourceKind;

    bool IsResource() const { return resourceKind.has_value(); }
};
