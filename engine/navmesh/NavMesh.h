// NavMesh: queries over every nav-mesh in the runtime (the enabled NavMeshSurfaces).
//
// SamplePosition finds the walkable point nearest a position within a distance, over all the
// surfaces; on a tie the surface enabled first wins. Without a current runtime or surface
// every query fails.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/navmesh/NavMeshData.h"

namespace engine {

class NavMeshSurface;

class NavMesh {
public:
    static constexpr int AllAreas = NavMeshData::kAllAreas;

    // True when a point was found; `hit` is filled either way (see NavMeshHit).
    static bool SamplePosition(glm::vec3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
};

// The surfaces of one runtime, kept by the surfaces themselves.
class NavMeshRegistry final : public RuntimeSystem {
public:
    static NavMeshRegistry& Of(Runtime& runtime);

    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);
    NavMeshHit SamplePosition(glm::vec3 source, float maxDistance, int areaMask) const;
    size_t size() const { return surfaces_.size(); }

private:
    std::vector<Ref<NavMeshSurface>> surfaces_;
};

}  // namespace engine
