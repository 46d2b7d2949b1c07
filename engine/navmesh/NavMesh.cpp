/*
 * Answers nearest-walkable-point queries across the surfaces of a runtime. The static NavMesh
 * query finds the current runtime's registry and hands over to it; the registry asks each listed
 * surface's data and keeps the closest hit. Surfaces enter and leave through Add and Remove.
 */
#include "engine/navmesh/NavMesh.h"

#include <algorithm>
#include <limits>

#include "engine/navmesh/NavMeshSurface.h"

namespace engine {

bool NavMesh::SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    hit.distance = std::numeric_limits<float>::infinity();
    Runtime* runtime = Runtime::TryCurrent();
    // Only looks the registry up; a query never creates one, whereas Of does.
    NavMeshRegistry* registry = runtime ? runtime->GetSystem<NavMeshRegistry>() : nullptr;
    if (registry) hit = registry->SamplePosition(sourcePosition, maxDistance, areaMask);
    return hit.hit;
}

NavMeshRegistry& NavMeshRegistry::Of(Runtime& runtime) {
    if (NavMeshRegistry* registry = runtime.GetSystem<NavMeshRegistry>()) return *registry;
    return runtime.AddSystem<NavMeshRegistry>();
}

void NavMeshRegistry::Add(NavMeshSurface& surface) {
    // Adding twice keeps the first place, and list order decides ties in SamplePosition.
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end())
        surfaces_.emplace_back(&surface);
}

void NavMeshRegistry::Remove(NavMeshSurface& surface) {
    // Also sweeps out handles that have become null.
    std::erase_if(surfaces_,
                  [&](const Ref<NavMeshSurface>& s) { return s == &surface || s == nullptr; });
}

NavMeshHit NavMeshRegistry::SamplePosition(glm::vec3 source, float maxDistance,
                                           int areaMask) const {
    NavMeshHit best;
    best.distance = std::numeric_limits<float>::infinity();
    for (const Ref<NavMeshSurface>& ref : surfaces_) {
        const NavMeshSurface* surface = ref.Get();
        if (!surface || !surface->navMeshData) continue;
        NavMeshHit hit = surface->navMeshData->SamplePosition(source, maxDistance, areaMask);
        // Strictly less, so an equally distant later surface does not replace the earlier one.
        if (hit.hit && hit.distance < best.distance) best = hit;
    }
    return best;
}

}  // namespace engine
