// Registers the camera component with content loading.
#pragma once

namespace engine {
void RegisterCameraContentTypes();
}
