// Light: the scene's directional light. It shines along its transform's forward axis.
//
// The render system uses the first enabled Light on an active object; a scene without one
// gets the renderer's default light.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/FrameLighting.h"

namespace engine {

class Light : public Behaviour {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.38f, 0.40f, 0.45f};
    bool shadows = true;
    float shadowStrength = 0.6f;

    render::FrameLighting ToRender() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
