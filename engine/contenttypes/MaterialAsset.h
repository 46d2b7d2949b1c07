// Materials and procedural meshes as content.
//
// A material file ("kind": "asset", "type": "Material") holds a render::Material; fields that
// hold a std::shared_ptr<render::Material> name such a file as {"asset": "materials/Oak.json"}
// and every holder shares the one material. A mesh is written inline as
// {"kind": "Plank", "length": 3, "width": 0.9, "thickness": 0.25}.
#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/graphics/MeshAsset.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialAsset : public content::Asset {
public:
    render::MaterialKind kind = render::MaterialKind::Wood;
    glm::vec4 color{0.9f, 0.7f, 0.45f, 1.0f};
    glm::vec4 grainColor{0.55f, 0.36f, 0.2f, 1.0f};
    float grainScale = 1.0f;
    float ringFrequency = 6.0f;
    float grainStrength = 0.35f;
    float seed = 0.0f;
    float metallic = 1.0f;
    float roughness = 0.3f;
    bool castsShadow = true;

    // The shared material, made from the fields on first use.
    const std::shared_ptr<render::Material>& material();
    static std::shared_ptr<MaterialAsset> AssetOf(const render::Material* material);

private:
    std::shared_ptr<render::Material> material_;
};

}  // namespace engine

namespace engine::content {

template <>
struct Codec<std::shared_ptr<render::Material>> {
    static bool Read(std::shared_ptr<render::Material>& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr);
    static Json Write(const std::shared_ptr<render::Material>& v, WriteContext& ctx);
};

template <>
struct Codec<MeshAsset> {
    static bool Read(MeshAsset& out, const Json& j, ReadContext& ctx, const std::string& ptr);
    static Json Write(const MeshAsset& v, WriteContext& ctx);
};

}  // namespace engine::content
