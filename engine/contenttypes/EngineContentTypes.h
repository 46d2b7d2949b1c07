// Registers every engine component that content files may use: colliders, cameras, mesh
// renderers, lights, materials. Programs call this before loading content.
#pragma once

namespace engine {
void RegisterEngineContentTypes();
}
