// A named maker of procedural meshes and the numbers it takes, as content names them.
//
// Games add their own (registered for content with ArtRegistry); the engine's are "Cylinder"
// (radius, height, segments), "Sphere" (radius, segments, rings) and "Quad" (width, height).
// Mesh assets refer to a generator by address, so a generator is made once and lives as long
// as the program (a function-local static).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

constexpr int kMaxMeshParams = 8;
using MeshParams = std::array<float, kMaxMeshParams>;

struct MeshParam {
    std::string name;
    float defaultValue = 0.0f;
    // What content may ask for, so a file cannot ask for unbounded work (a million segments).
    float min = 0.0f;
    float max = 100.0f;
};

struct MeshGenerator {
    std::string name;
    std::vector<MeshParam> params;  // at most kMaxMeshParams; whole counts are rounded down
    render::Mesh (*build)(const MeshParams& values) = nullptr;  // values in `params` order

    int Find(std::string_view param) const;  // -1 when not a parameter
};

const MeshGenerator& CylinderGenerator();
const MeshGenerator& SphereGenerator();
const MeshGenerator& QuadGenerator();

}  // namespace engine
