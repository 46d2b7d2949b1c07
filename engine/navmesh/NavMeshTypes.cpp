/*
 * Declares the nav-mesh polygon, data and surface to the content system, binding each field name
 * to its member.
 */
#include "engine/navmesh/NavMeshTypes.h"

#include "engine/content/TypeBuilder.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"

namespace engine {

ENGINE_RECORD(NavMeshPolygon, "NavMeshPolygon") {
    type.Field("corners", &NavMeshPolygon::corners);
    // Range takes inclusive-looking bounds here, 0 to 31, the areas a 32-bit mask can select.
    type.Field("area", &NavMeshPolygon::area).Range(0, NavMeshData::kMaxAreas - 1);
}

ENGINE_ASSET(NavMeshData, "NavMeshData") {
    type.Field("height", &NavMeshData::height);
    type.Field("polygons", &NavMeshData::polygons);
}

ENGINE_COMPONENT(NavMeshSurface, "NavMeshSurface") {
    type.Field("navMeshData", &NavMeshSurface::navMeshData);
}

// Names the same three types as the declarations above.
void RegisterNavMeshContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(NavMeshPolygon);
    ENGINE_LINK_CONTENT_TYPE(NavMeshData);
    ENGINE_LINK_CONTENT_TYPE(NavMeshSurface);
}

}  // namespace engine
