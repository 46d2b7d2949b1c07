// Whether a mesh is a closed surface, so the renderer may leave out the faces turned away from
// the camera: seen from outside, a closed mesh's back faces always lie behind its front faces.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

// Every edge is shared by exactly two triangles that run along it in opposite directions
// (vertices at the same position, split only for their normals or uvs, count as one).
// Triangles whose corners weld together have no area and are passed over.
bool IsClosedSurface(const Mesh& mesh);

}  // namespace engine::render
