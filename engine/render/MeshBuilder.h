// Small helper the procedural shapes use to append vertices and triangles.
//
// Triangles are wound from the normals given to their vertices, so a shape's code only has to
// get its normals right and never thinks about winding.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

class MeshBuilder {
public:
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal,
                            const glm::vec2& uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    Mesh Take() { return std::move(mesh_); }

private:
    Mesh mesh_;
};

}  // namespace engine::render
