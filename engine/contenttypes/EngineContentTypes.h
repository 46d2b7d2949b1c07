// Registers every engine component that content files may use: colliders, cameras, mesh
// renderers, lights, materials. Programs call this before loading content.
#pragma once

namespace engine {
void RegisterEngineContentTypes();
// The tween eases by name ("OutBack"); part of the above, for libraries that need only them.
void RegisterTweenContentTypes();
}  // namespace engine
