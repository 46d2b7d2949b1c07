// Procedural meshes for the board: planks, screws, arrows and a few primitives.
//
// Axes: the board lies in the XY plane and is seen from +Z. A plank's length runs along X, its
// width along Y and its thickness along Z, centred on the origin, so "seen from above" means
// looking down -Z onto its top face. A screw's axis is Z with the head on top (+Z) and its
// underside at z = 0; the thread goes down -Z.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

struct PlankShape {
    float length = 3.0f;
    float width = 1.0f;
    float thickness = 0.25f;
    float cornerRadius = 0.3f;  // rounding of the corners seen from above
    float bevel = 0.05f;        // size of the chamfer along the top and bottom edges
    int cornerSegments = 6;
};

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

Mesh MakePlank(const PlankShape& shape);
Mesh MakeScrew(const ScrewShape& shape);
Mesh MakeCylinder(float radius, float height, int segments = 32);  // axis Z, centred
Mesh MakeSphere(float radius, int segments = 32, int rings = 16);
Mesh MakeQuad(float width, float height);  // one-sided, in XY, facing +Z
// A flat arrow pointing +Y (the tile's "Up"), lying in XY with a small thickness along Z.
Mesh MakeArrow(float length, float width, float thickness = 0.02f);

}  // namespace engine::render
