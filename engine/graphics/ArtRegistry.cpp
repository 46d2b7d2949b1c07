/*
 * Maps names to mesh generators and shadings through two tables that share the same helpers. Only
 * addresses are stored, so whatever is added must outlive its use through the registry.
 */
#include "engine/graphics/ArtRegistry.h"

namespace engine {
namespace {

template <class Map>
bool AddTo(Map& map, const std::string& name, typename Map::mapped_type value) {
    // emplace leaves an existing entry alone. The comparison is by address, so an identical copy
    // under a taken name is refused.
    auto [it, added] = map.emplace(name, value);
    return added || it->second == value;
}

template <class Map>
typename Map::mapped_type FindIn(const Map& map, std::string_view name) {
    // The maps' transparent comparator lets a string_view be looked up without building a string.
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

template <class Map>
std::string NamesOf(const Map& map) {
    std::string out;
    // Map order makes the list alphabetical, whatever the order of registration.
    for (const auto& [name, value] : map)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

ArtRegistry& ArtRegistry::Instance() {
    static ArtRegistry registry;
    return registry;
}

bool ArtRegistry::Add(const MeshGenerator& generator) {
    if (generator.params.size() > static_cast<std::size_t>(kMaxMeshParams)) return false;
    return AddTo(generators_, generator.name, &generator);
}

bool ArtRegistry::Add(const render::Shading& shading) {
    if (!shading.error().empty()) return false;
    return AddTo(shadings_, shading.name(), &shading);
}

const MeshGenerator* ArtRegistry::FindGenerator(std::string_view name) const {
    return FindIn(generators_, name);
}

const render::Shading* ArtRegistry::FindShading(std::string_view name) const {
    return FindIn(shadings_, name);
}

std::string ArtRegistry::GeneratorNames() const {
    return NamesOf(generators_);
}

std::string ArtRegistry::ShadingNames() const {
    return NamesOf(shadings_);
}

}  // namespace engine
