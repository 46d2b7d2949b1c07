#include "app/content_check/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"

void RegisterContentTypes() {
    // The engine's own types (Transform, Template) register with the registry itself.
    // The game's libraries add their Register...ContentTypes() calls here.
    engine::content::TypeRegistry::Instance();
}
