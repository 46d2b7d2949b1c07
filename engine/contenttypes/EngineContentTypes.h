// Registers every engine component that content files may use: colliders, cameras, mesh
// renderers, lights, materials. Programs call this before loading content. A module whose
// types need nothing of the others registers them itself (its Register...ContentTypes, called
// from here), so a library that needs only those can call that alone.
#pragma once

namespace engine {
void RegisterEngineContentTypes();
}  // namespace engine
