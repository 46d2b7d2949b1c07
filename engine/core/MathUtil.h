// Euler angles in the engine's convention, and small vector helpers.
//
// Angles are degrees. A rotation from Euler angles (x, y, z) turns about Z first,
// then X, then Y (q = qy * qx * qz), the convention game designers' numbers are
// usually written in. Axes: x right, y up, z forward.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);  // each angle in [0, 360)

inline constexpr glm::vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kVecForward{0.0f, 0.0f, 1.0f};

}  // namespace engine
