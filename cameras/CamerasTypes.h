// Registers the game's camera components with content loading.
#pragma once

namespace Vellmark::Cameras {

void RegisterCamerasContentTypes();

}  // namespace Vellmark::Cameras
