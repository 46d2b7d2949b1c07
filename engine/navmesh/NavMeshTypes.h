// Registers the nav-mesh's component, asset and polygon record with content loading.
#pragma once

namespace engine {
void RegisterNavMeshContentTypes();
}
