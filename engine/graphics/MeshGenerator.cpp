/*
 * Defines the built-in generators, each a static made on first call, so every later call returns
 * the same address and assets that refer to it compare equal. The build functions read their
 * values by position, so the parameter list and the p[...] indexes must change together.
 */
#include "engine/graphics/MeshGenerator.h"

#include "engine/render/Shapes.h"

namespace engine {
namespace {

// The cast drops the fraction, so 32.9 segments become 32.
int AsInt(float value) {
    return static_cast<int>(value);
}

}  // namespace

int MeshGenerator::Find(std::string_view param) const {
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == param) return static_cast<int>(i);
    }
    return -1;
}

const MeshGenerator& CylinderGenerator() {
    static const MeshGenerator cylinder{
        "Cylinder",
        {{"radius", 0.5f}, {"height", 1.0f}, {"segments", 32, 3, 256}},
        [](const MeshParams& p) { return render::MakeCylinder(p[0], p[1], AsInt(p[2])); }};
    return cylinder;
}

const MeshGenerator& SphereGenerator() {
    static const MeshGenerator sphere{
        "Sphere",
        {{"radius", 0.5f}, {"segments", 32, 3, 256}, {"rings", 16, 2, 128}},
        [](const MeshParams& p) { return render::MakeSphere(p[0], AsInt(p[1]), AsInt(p[2])); }};
    return sphere;
}

const MeshGenerator& QuadGenerator() {
    static const MeshGenerator quad{
        "Quad", {{"width", 1.0f}, {"height", 1.0f}}, [](const MeshParams& p) {
            return render::MakeQuad(p[0], p[1]);
        }};
    return quad;
}

}  // namespace engine
