// The lighting a frame is drawn with: the one directional light, the ambient term and the
// shadow settings, as the render system hands them over each frame.
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct FrameLighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -0.45f, -1.0f));  // where light travels
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.38f, 0.40f, 0.45f};
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 = no darkening, 1 = shadowed areas keep only ambient
    float shadowSoftness = 1.5f;  // PCF radius in shadow-map texels
};

}  // namespace engine::render
