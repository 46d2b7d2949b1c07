// Readable, namespace-qualified type names ("Managers.GameManager") for object names and logs.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name of `type` with "::" written as ".", as a managed runtime prints it.
std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string DottedTypeName() {
    return DottedTypeName(typeid(T));
}

}  // namespace engine
