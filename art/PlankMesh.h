// The plank: a rounded rectangle extruded along Z with chamfered top and bottom edges, and its
// mesh generator "Plank" (length, width, thickness, cornerRadius, bevel, cornerSegments).
//
// Axes: the board lies in the XY plane and is seen from +Z. A plank's length runs along X, its
// width along Y and its thickness along Z, centred on the origin, so "seen from above" means
// looking down -Z onto its top face.
#pragma once

#include "engine/graphics/MeshAsset.h"
#include "engine/render/Mesh.h"

namespace art {

struct PlankShape {
    float length = 3.0f;
    float width = 1.0f;
    float thickness = 0.25f;
    float cornerRadius = 0.3f;  // rounding of the corners seen from above
    float bevel = 0.05f;        // size of the chamfer along the top and bottom edges
    int cornerSegments = 6;
};

engine::render::Mesh MakePlank(const PlankShape& shape);

const engine::MeshGenerator& PlankGenerator();
engine::MeshAsset PlankMesh(const PlankShape& shape);

}  // namespace art
