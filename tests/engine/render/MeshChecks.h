// Geometry checks shared by the tests of procedural meshes, the engine's and the game's.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace meshcheck {

// Closed and consistently wound: every directed edge appears once and its reverse once
// (vertices that share a position, split only for their normals, count as one).
::testing::AssertionResult IsClosed(const engine::render::Mesh& mesh);
float SignedVolume(const engine::render::Mesh& mesh);
// A well-made solid: indices in range, closed, wound outward, unit normals that agree with
// the winding and, for a convex shape, point away from its centre.
void ExpectSolid(const engine::render::Mesh& mesh, bool convex);

}  // namespace meshcheck
