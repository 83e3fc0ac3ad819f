// ComponentMethods: methods of component types callable by name, so a view template can
// bind a button to "Item" / "OnClickItem" without the template loader knowing either.
//
//   ComponentMethods::Instance().RegisterMethod<Item>("OnClickItem", &Item::OnClickItem);
//   ComponentMethods::Instance().RegisterMethod<Gallery>("Select", &Gallery::Select);  // takes an int
//   ComponentMethods::Instance().RegisterMethod<Panel>("Open", [](Panel& p, const MethodArgument& a) {...});
//
// A method registered on a base type serves its derived types too; when both register the
// same name, the derived type's own wins. Registration is explicit, at start-up, as with
// the component registry.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

// The optional argument a binding passes: none, an int or a text.
using MethodArgument = std::variant<std::monostate, int, std::string>;

class ComponentMethods {
public:
    static ComponentMethods& Instance();

    template <class T>
    void RegisterMethod(const std::string& method, std::function<void(T&, const MethodArgument&)> call) {
        static_assert(std::is_base_of_v<Component, T>, "methods are registered on component types");
        Add(method, std::type_index(typeid(T)),
            [call = std::move(call)](Component& component, const MethodArgument& argument) {
                auto* typed = dynamic_cast<T*>(&component);
                if (!typed) return false;
                call(*typed, argument);
                return true;
            });
    }
    template <class T>
    void RegisterMethod(const std::string& method, void (T::*member)()) {
        RegisterMethod<T>(method, std::function<void(T&, const MethodArgument&)>(
                                      [member](T& target, const MethodArgument&) { (target.*member)(); }));
    }
    template <class T>
    void RegisterMethod(const std::string& method, void (T::*member)(int)) {
        RegisterMethod<T>(method, std::function<void(T&, const MethodArgument&)>(
                                      [member, method](T& target, const MethodArgument& argument) {
                                          if (const int* value = std::get_if<int>(&argument)) {
                                              (target.*member)(*value);
                                          } else {
                                              Log::Warning("Method '" + method + "' needs an int argument; not called");
                                          }
                                      }));
    }
    template <class T>
    void RegisterMethod(const std::string& method, void (T::*member)(const std::string&)) {
        RegisterMethod<T>(method, std::function<void(T&, const MethodArgument&)>(
                                      [member, method](T& target, const MethodArgument& argument) {
                                          if (const auto* value = std::get_if<std::string>(&argument)) {
                                              (target.*member)(*value);
                                          } else {
                                              Log::Warning("Method '" + method + "' needs a text argument; not called");
                                          }
                                      }));
    }

    // Calls `method` on `component`; false, calling nothing, when its type (or a base of
    // it) has no method of that name.
    bool Invoke(Component& component, std::string_view method, const MethodArgument& argument) const;

private:
    using Invoker = std::function<bool(Component&, const MethodArgument&)>;
    struct Entry {
        std::type_index type;
        Invoker call;
    };

    void Add(const std::string& method, std::type_index type, Invoker call);

    std::map<std::string, std::vector<Entry>, std::less<>> methods_;
};
