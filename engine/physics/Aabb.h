// Axis-aligned bounding boxes: what the broad phase stores and compares.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine::physics {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

inline Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline bool Contains(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Half the surface area: the insertion cost the tree minimises.
inline float HalfArea(const Aabb& box) {
    glm::vec3 d = box.max - box.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

inline Aabb Fattened(const Aabb& box, float margin) {
    return {box.min - glm::vec3(margin), box.max + glm::vec3(margin)};
}

}  // namespace engine::physics
