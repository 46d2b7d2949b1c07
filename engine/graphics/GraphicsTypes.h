// Registers the graphics module with content loading: mesh renderers, lights, material files,
// and the engine's mesh generators and shading kinds by name.
#pragma once

namespace engine {
void RegisterGraphicsContentTypes();
}
