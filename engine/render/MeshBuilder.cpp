/*
 * Appends vertices and triangles to a mesh under construction, and measures a mesh's bounds.
 * Vertices must be added before the triangles that use them, because the winding is decided from
 * their stored positions and normals.
 */
#include "engine/render/MeshBuilder.h"

namespace engine::render {

Bounds Mesh::ComputeBounds() const {
    // An empty mesh gets zero-sized bounds at the origin.
    if (positions.empty()) return {};
    Bounds b{positions[0], positions[0]};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal,
                                     const glm::vec2& uv) {
    mesh_.positions.push_back(position);
    // The normal must have a non-zero length to be normalised.
    mesh_.normals.push_back(glm::normalize(normal));
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh_.positions;
    const auto& n = mesh_.normals;
    glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Corners (0,0,0), (0,1,0), (1,0,0) with +z normals give a face vector of (0,0,-1) and a dot
    // product of -3, so b and c are swapped.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Corners go around the quad in order, either way; the two triangles share the diagonal a-c.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine::render
