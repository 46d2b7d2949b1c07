// Transform helpers shared by the physics tests.
#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::physics::test {

// Translation, then rotation by Euler angles in degrees (applied X, then Y, then Z), then scale.
inline glm::mat4 Trs(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f),
                     glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    return glm::scale(m, scale);
}

}  // namespace engine::physics::test
