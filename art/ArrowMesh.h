// The flat arrow that shows a plank's slide direction, and its mesh generator "Arrow"
// (length, width, thickness). It points +Y (the tile's "Up"), lying in XY, centred, with a
// small thickness along Z.
#pragma once

#include "engine/graphics/MeshAsset.h"
#include "engine/render/Mesh.h"

namespace art {

engine::render::Mesh MakeArrow(float length, float width, float thickness = 0.02f);

const engine::MeshGenerator& ArrowGenerator();
engine::MeshAsset ArrowMesh(float length, float width, float thickness = 0.02f);

}  // namespace art
