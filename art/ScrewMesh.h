// The pan-head screw: a revolved head with a slot sunk into its top and a short threaded
// shaft, and its mesh generator "Screw" (headRadius, headHeight, slotWidth, slotDepth,
// straightSlot (0 or 1), shaftRadius, threadLength, segments).
//
// A screw's axis is Z with the head on top (+Z) and its underside at z = 0; the thread goes
// down -Z.
#pragma once

#include "engine/graphics/MeshAsset.h"
#include "engine/render/Mesh.h"

namespace art {

enum class SlotKind { Cross, Straight };

struct ScrewShape {
    float headRadius = 0.3f;
    float headHeight = 0.12f;
    float slotWidth = 0.06f;
    float slotDepth = 0.05f;
    SlotKind slot = SlotKind::Cross;
    float shaftRadius = 0.12f;
    float threadLength = 0.35f;  // 0 for a head only
    int segments = 20;
};

engine::render::Mesh MakeScrew(const ScrewShape& shape);

const engine::MeshGenerator& ScrewGenerator();
engine::MeshAsset ScrewMesh(const ScrewShape& shape);

}  // namespace art
