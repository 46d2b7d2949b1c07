#include "cameras/CamerasTypes.h"

#include "engine/content/TypeBuilder.h"

namespace Vellmark::Cameras {

void RegisterCamerasContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(BoardFraming);
}

}  // namespace Vellmark::Cameras
