// Registers the virtual-camera components, the lens and blend records and the blend styles
// with content loading (noise profiles are named through NoiseProfileLibrary).
#pragma once

namespace engine::vcam {
void RegisterVcamContentTypes();
}
