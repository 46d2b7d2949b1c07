// NavMeshSurface: puts a nav-mesh into the runtime's queries while it is enabled.
//
// Enabled and active, its data join NavMesh's queries; disabled, deactivated or destroyed,
// they leave. Data with unwalkable polygons are still used (those polygons are skipped), and
// each problem is logged as a warning when the surface is enabled.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/navmesh/NavMeshData.h"

namespace engine {

class NavMeshSurface : public Behaviour {
public:
    std::shared_ptr<NavMeshData> navMeshData;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
