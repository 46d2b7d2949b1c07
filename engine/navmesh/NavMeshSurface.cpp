/*
 * Registers the surface with its runtime's registry while enabled, logging its data's problems
 * first.
 */
#include "engine/navmesh/NavMeshSurface.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/navmesh/NavMesh.h"

namespace engine {

void NavMeshSurface::OnEnable() {
    if (navMeshData) {
        for (const std::string& problem : navMeshData->Problems())
            Log::Warning("NavMeshSurface on '" + gameObject()->name() + "': " + problem);
    }
    // Registered even without data; queries check navMeshData each time, so it can be assigned
    // later.
    NavMeshRegistry::Of(gameObject()->runtime()).Add(*this);
}

void NavMeshSurface::OnDisable() {
    NavMeshRegistry::Of(gameObject()->runtime()).Remove(*this);
}

}  // namespace engine
