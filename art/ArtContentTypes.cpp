/*
 * Registers the art module's generators, shading and sprites with the engine's shared registry,
 * where they can be looked up by name.
 */
#include "art/ArtContentTypes.h"

#include "art/ArrowMesh.h"
#include "art/InterfaceSprites.h"
#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/WoodShading.h"
#include "engine/base/Log.h"
#include "engine/graphics/ArtRegistry.h"

void RegisterArtContentTypes() {
    engine::ArtRegistry& registry = engine::ArtRegistry::Instance();
    for (const engine::MeshGenerator* g :
         {&art::PlankGenerator(), &art::ScrewGenerator(), &art::ArrowGenerator()}) {
        // A refused entry is logged and the loop goes on, so one failure does not keep the others
        // out.
        if (!registry.Add(*g)) engine::Log::Error("mesh generator '" + g->name + "' not added");
    }
    const engine::render::Shading& wood = art::WoodShading();
    if (!registry.Add(wood)) engine::Log::Error("shading '" + wood.name() + "' not added");
    art::RegisterInterfaceSprites();
}
