/*
 * Keeps methods in a multimap keyed by name, so different component types can offer the same name
 * and Find picks by testing the component.
 */
#include "engine/core/MethodRegistry.h"

namespace engine {

MethodRegistry& MethodRegistry::Instance() {
    // Built on first use, because registrations run from static initializers whose order across
    // .cpp files is not fixed.
    static MethodRegistry registry;
    return registry;
}

void MethodRegistry::Add(MethodInfo info) {
    auto [first, last] = methods_.equal_range(info.name);
    for (auto it = first; it != last; ++it) {
        if (it->second.type == info.type) return;  // registered twice: keep the first
    }
    // The key needs its own copy, since info is moved into the same entry.
    std::string name = info.name;
    methods_.emplace(std::move(name), std::move(info));
}

const MethodInfo* MethodRegistry::Find(const Component& component, const std::string& name) const {
    auto [first, last] = methods_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.accepts(component)) return &it->second;
    }
    return nullptr;
}

std::vector<const MethodInfo*> MethodRegistry::FindAll(const std::string& name) const {
    std::vector<const MethodInfo*> out;
    auto [first, last] = methods_.equal_range(name);
    for (auto it = first; it != last; ++it)
        out.push_back(&it->second);
    return out;
}

}  // namespace engine
