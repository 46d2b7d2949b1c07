#include "engine/graphics/MeshAsset.h"

#include "engine/render/Shapes.h"

namespace engine {
namespace {

MeshAsset Make(MeshKind kind, std::array<float, 8> params) {
    MeshAsset asset;
    asset.kind = kind;
    asset.params = params;
    return asset;
}

int AsInt(float value) {
    return static_cast<int>(value);
}

}  // namespace

MeshAsset MeshAsset::Plank(float length, float width, float thickness, float cornerRadius,
                           float bevel, int cornerSegments) {
    return Make(MeshKind::Plank, {length, width, thickness, cornerRadius, bevel,
                                  static_cast<float>(cornerSegments)});
}

MeshAsset MeshAsset::ScrewHead(float headRadius, float headHeight, bool straightSlot) {
    return Screw(headRadius, headHeight, 0.0f, straightSlot);
}

MeshAsset MeshAsset::Screw(float headRadius, float headHeight, float threadLength,
                           bool straightSlot) {
    render::ScrewShape d;
    return Make(MeshKind::Screw,
                {headRadius, headHeight, d.slotWidth, d.slotDepth, straightSlot ? 1.0f : 0.0f,
                 d.shaftRadius, threadLength, static_cast<float>(d.segments)});
}

MeshAsset MeshAsset::Cylinder(float radius, float height, int segments) {
    return Make(MeshKind::Cylinder, {radius, height, static_cast<float>(segments)});
}

MeshAsset MeshAsset::Sphere(float radius, int segments, int rings) {
    return Make(MeshKind::Sphere,
                {radius, static_cast<float>(segments), static_cast<float>(rings)});
}

MeshAsset MeshAsset::Quad(float width, float height) {
    return Make(MeshKind::Quad, {width, height});
}

MeshAsset MeshAsset::Arrow(float length, float width, float thickness) {
    return Make(MeshKind::Arrow, {length, width, thickness});
}

render::Mesh MeshAsset::Build() const {
    const auto& p = params;
    switch (kind) {
        case MeshKind::None:
            return {};
        case MeshKind::Plank:
            return render::MakePlank({.length = p[0],
                                      .width = p[1],
                                      .thickness = p[2],
                                      .cornerRadius = p[3],
                                      .bevel = p[4],
                                      .cornerSegments = AsInt(p[5])});
        case MeshKind::Screw:
            return render::MakeScrew(
                {.headRadius = p[0],
                 .headHeight = p[1],
                 .slotWidth = p[2],
                 .slotDepth = p[3],
                 .slot = p[4] != 0.0f ? render::SlotKind::Straight : render::SlotKind::Cross,
                 .shaftRadius = p[5],
                 .threadLength = p[6],
                 .segments = AsInt(p[7])});
        case MeshKind::Cylinder:
            return render::MakeCylinder(p[0], p[1], AsInt(p[2]));
        case MeshKind::Sphere:
            return render::MakeSphere(p[0], AsInt(p[1]), AsInt(p[2]));
        case MeshKind::Quad:
            return render::MakeQuad(p[0], p[1]);
        case MeshKind::Arrow:
            return render::MakeArrow(p[0], p[1], p[2]);
    }
    return {};
}

}  // namespace engine
