/*
 * Makes the engine's meshes, shadings and graphics components available to content files by name.
 * RegisterGraphicsContentTypes is the entry point: it fills ArtRegistry, then describes
 * MeshRenderer by hand and links the types declared by macro. It can run more than once.
 */
#include "engine/graphics/GraphicsTypes.h"

#include <memory>
#include <vector>

#include "engine/content/PropertyFields.h"
#include "engine/content/TypeBuilder.h"
#include "engine/graphics/ArtRegistry.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MaterialAsset.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/StandardShadings.h"

namespace engine {
namespace {

// The results of Add are ignored: repeating an entry succeeds, and a name already taken keeps its
// first owner.
void AddEngineArt() {
    ArtRegistry& art = ArtRegistry::Instance();
    for (const MeshGenerator* g : {&CylinderGenerator(), &SphereGenerator(), &QuadGenerator()})
        art.Add(*g);
    for (const render::Shading* s :
         {&render::MetalShading(), &render::UnlitShading(), &render::TransparentShading()})
        art.Add(*s);
}

// Through the setters: a new mesh drops the uploaded one the renderer held.
void RegisterMeshRenderer() {
    // Keeps a repeated call from adding the type a second time.
    if (content::Registered(typeid(MeshRenderer))) return;
    content::ClassType type = content::ComponentType<MeshRenderer>("MeshRenderer");
    type.fields.push_back(content::Property<MeshRenderer, MeshAsset>(
        "mesh", [](const MeshRenderer& r) { return r.mesh(); },
        [](MeshRenderer& r, MeshAsset m) { r.SetMesh(m); }));
    using Materials = std::vector<std::shared_ptr<render::Material>>;
    type.fields.push_back(content::Property<MeshRenderer, Materials>(
        "materials", [](const MeshRenderer& r) { return r.sharedMaterials(); },
        [](MeshRenderer& r, Materials m) { r.SetSharedMaterials(std::move(m)); }));
    // Added last because the type is moved into the registry, so its fields must be complete by
    // then.
    content::TypeRegistry::Instance().Add(std::move(type));
}

}  // namespace

// Plain members are bound directly, without setters. The strings are the names content uses, so
// renaming one affects existing files.
ENGINE_COMPONENT(Light, "Light") {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("ambient", &Light::ambient);
    type.Field("shadows", &Light::shadows);
    type.Field("shadowStrength", &Light::shadowStrength);
}

void RegisterGraphicsContentTypes() {
    AddEngineArt();
    RegisterMeshRenderer();
    ENGINE_LINK_CONTENT_TYPE(Light);
    ENGINE_LINK_CONTENT_TYPE(MaterialAsset);
}

}  // namespace engine
