// What a ray query reports about one shape it hit.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/ShapeId.h"

namespace engine::physics {

struct RaycastHit {
    ShapeId shape;
    uint64_t userValue = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, out of the shape's surface
    float distance = 0.0f;   // from the ray's origin, in world units
};

}  // namespace engine::physics
