// Triangle mesh data on the CPU: what procedural shapes produce and what renderers upload.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// Triangles are counter-clockwise seen from outside; normals point outward.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
};

}  // namespace engine::render
