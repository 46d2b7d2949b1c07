// Generic procedural meshes: cylinder, sphere and quad. Games build their own shapes with
// MeshBuilder and offer them to content as mesh generators (engine/graphics/MeshGenerator.h).
//
// Axes: Z is the shapes' axis; a quad lies in XY facing +Z.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

Mesh MakeCylinder(float radius, float height, int segments = 32);  // axis Z, centred
Mesh MakeSphere(float radius, int segments = 32, int rings = 16);
Mesh MakeQuad(float width, float height);  // one-sided, in XY, facing +Z

}  // namespace engine::render
