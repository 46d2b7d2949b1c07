/*
 * Asks the C++ ABI library to demangle a type's name, then writes each "::" as one dot; if
 * demangling fails, the mangled name goes through the same loop.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string_view source = status == 0 && raw ? raw.get() : type.name();
    std::string name;
    name.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == ':' && i + 1 < source.size() && source[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += source[i];
        }
    }
    return name;
}

}  // namespace engine
