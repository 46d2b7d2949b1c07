// Registers the particle system, its settings and its preset looks with content loading.
#pragma once

namespace engine {
void RegisterParticlesContentTypes();
}
