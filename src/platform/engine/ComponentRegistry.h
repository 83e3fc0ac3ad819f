// ComponentRegistry: component types by name. Templates create components through it and
// string-driven look-ups (`node->GetComponent("Image")`) resolve through it. Engine, widget
// and game components all register here, explicitly, at start-up.
#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    template <class T>
    void Register(const std::string& typeName) {
        Register(typeName, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, std::type_index type, Factory factory);

    bool Has(std::string_view typeName) const;
    // A new component of the named type, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    // The registered name of a component's dynamic type, or "" when it has none.
    std::string NameOf(const Component& component) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::type_index, std::string> names_;
};
