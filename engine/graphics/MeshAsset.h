// Which procedural mesh a renderer draws: a kind and the few numbers that shape it.
//
// Two renderers asking for the same kind with the same numbers share one uploaded mesh (see
// MeshLibrary), so a board of a hundred equal planks uploads one plank.
#pragma once

#include <array>
#include <compare>

#include "engine/render/Mesh.h"

namespace engine {

enum class MeshKind { None, Plank, Screw, Cylinder, Sphere, Quad, Arrow };

struct MeshAsset {
    MeshKind kind = MeshKind::None;
    // Meaning by kind (unused entries stay 0):
    //   Plank:    length, width, thickness, cornerRadius, bevel, cornerSegments
    //   Screw:    headRadius, headHeight, slotWidth, slotDepth, straightSlot (0/1), shaftRadius,
    //             threadLength, segments
    //   Cylinder: radius, height, segments
    //   Sphere:   radius, segments, rings
    //   Quad:     width, height
    //   Arrow:    length, width, thickness
    std::array<float, 8> params{};

    static MeshAsset Plank(float length, float width, float thickness, float cornerRadius = 0.3f,
                           float bevel = 0.05f, int cornerSegments = 6);
    static MeshAsset ScrewHead(float headRadius = 0.3f, float headHeight = 0.12f,
                               bool straightSlot = false);
    static MeshAsset Screw(float headRadius = 0.3f, float headHeight = 0.12f,
                           float threadLength = 0.35f, bool straightSlot = false);
    static MeshAsset Cylinder(float radius, float height, int segments = 32);
    static MeshAsset Sphere(float radius, int segments = 32, int rings = 16);
    static MeshAsset Quad(float width, float height);
    static MeshAsset Arrow(float length, float width, float thickness = 0.02f);

    // The triangles for this asset (empty for None).
    render::Mesh Build() const;

    auto operator<=>(const MeshAsset&) const = default;
};

}  // namespace engine
