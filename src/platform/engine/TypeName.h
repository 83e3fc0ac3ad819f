// TypeName: the readable, namespace-qualified name of a C++ type, for naming generated nodes.
#pragma once

#include <string>
#include <typeinfo>

std::string DemangledName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}
