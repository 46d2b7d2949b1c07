// Registers the collider and rigid-body components with content loading.
#pragma once

namespace engine {
void RegisterCollisionContentTypes();
}
