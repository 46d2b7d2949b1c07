/*
 * Turns a Light's fields into the lighting a frame is drawn with, and keeps the component listed
 * with the render system while it is enabled.
 */
#include "engine/graphics/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {

render::FrameLighting Light::ToRender() const {
    render::FrameLighting light;
    light.direction = glm::normalize(transform()->forward());
    light.color = color;
    light.intensity = intensity;
    light.ambient = ambient;
    light.shadows = shadows;
    light.shadowStrength = shadowStrength;
    return light;
}

void Light::OnEnable() {
    // With no render system yet this does nothing; one added later adopts enabled lights itself.
    if (auto* system = gameObject()->runtime().GetSystem<RenderSystem>()) system->Add(this);
}

void Light::OnDisable() {
    if (auto* system = gameObject()->runtime().GetSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
