// Materials and procedural meshes as content.
//
// A material file ("kind": "asset", "type": "Material") holds a render::Material; fields that
// hold a std::shared_ptr<render::Material> name such a file as {"asset": "materials/Oak.json"}
// and every holder shares the one material. Its "shading" names a registered kind, alone
// ("Unlit") or with parameters ({"kind": "Metal", "roughness": 0.2}); without it a material is
// the engine's "Metal". A mesh is written inline as a registered generator and its numbers:
// {"generator": "Cylinder", "radius": 0.5, "height": 2}. Names are looked up in ArtRegistry;
// an unknown one is an error at its place.
#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/graphics/MeshAsset.h"
#include "engine/render/Material.h"
#include "engine/render/StandardShadings.h"

namespace engine {

// A material file's "shading": the kind and its parameters.
struct ShadingChoice {
    const render::Shading* kind = &render::MetalShading();
    render::ShadingValues values = render::MetalShading().defaults();
};

class MaterialAsset : public content::Asset {
public:
    glm::vec4 color{0.9f, 0.7f, 0.45f, 1.0f};
    ShadingChoice shading;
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
struct Codec<ShadingChoice> {
    static bool Read(ShadingChoice& out, const Json& j, ReadContext& ctx, const std::string& ptr);
    static Json Write(const ShadingChoice& v, WriteContext& ctx);
};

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
