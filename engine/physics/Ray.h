// A ray: an origin and a unit direction. Distances along it are in world units.
#pragma once

#include <glm/vec3.hpp>

namespace engine::physics {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine::physics
