#include "engine/graphics/GraphicsTypes.h"

#include "engine/content/TypeBuilder.h"
#include "engine/graphics/Light.h"

namespace engine {

ENGINE_COMPONENT(Light, "Light") {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("ambient", &Light::ambient);
    type.Field("shadows", &Light::shadows);
    type.Field("shadowStrength", &Light::shadowStrength);
}

void RegisterGraphicsContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(Light);
}

}  // namespace engine
