/*
 * Pairs a generator with a fixed array of numbers and turns the pair into triangles on request.
 * The factories fill the array by position, while Set() and Get() go through the generator's
 * names. Equality and ordering compare the same two parts, which lets an asset serve as a map key.
 */
#include "engine/graphics/MeshAsset.h"

#include <functional>

namespace engine {

MeshAsset MeshAsset::Of(const MeshGenerator& generator) {
    MeshAsset asset;
    asset.generator = &generator;
    for (std::size_t i = 0; i < generator.params.size() && i < asset.params.size(); ++i)
        asset.params[i] = generator.params[i].defaultValue;
    return asset;
}

MeshAsset MeshAsset::Cylinder(float radius, float height, int segments) {
    MeshAsset asset = Of(CylinderGenerator());
    // Replaces the whole array, so the order must match the generator's parameters: Cylinder(0.5,
    // 2) stores 0.5, 2, 32 and then five zeros.
    asset.params = {radius, height, static_cast<float>(segments)};
    return asset;
}

MeshAsset MeshAsset::Sphere(float radius, int segments, int rings) {
    MeshAsset asset = Of(SphereGenerator());
    asset.params = {radius, static_cast<float>(segments), static_cast<float>(rings)};
    return asset;
}

MeshAsset MeshAsset::Quad(float width, float height) {
    MeshAsset asset = Of(QuadGenerator());
    asset.params = {width, height};
    return asset;
}

bool MeshAsset::Set(std::string_view param, float value) {
    // A missing generator and an unknown name both end as -1. The value is stored as given,
    // without applying the parameter's min and max.
    int index = generator ? generator->Find(param) : -1;
    if (index < 0 || index >= kMaxMeshParams) return false;
    params[index] = value;
    return true;
}

float MeshAsset::Get(std::string_view param) const {
    int index = generator ? generator->Find(param) : -1;
    return index < 0 || index >= kMaxMeshParams ? 0.0f : params[index];
}

render::Mesh MeshAsset::Build() const {
    if (!generator || !generator->build) return {};
    return generator->build(params);
}

bool operator<(const MeshAsset& a, const MeshAsset& b) {
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    if (a.generator != b.generator)
        return std::less<const MeshGenerator*>()(a.generator, b.generator);
    return a.params < b.params;
}

}  // namespace engine
