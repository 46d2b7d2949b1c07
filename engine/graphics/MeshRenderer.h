// MeshRenderer: draws one procedural mesh at its object's world pose with a list of materials.
//
// Materials are shared: many renderers hold the same std::shared_ptr, and editing that material
// changes all of them. To vary one renderer, give it a property block (per material slot, or
// one for the whole renderer, which a slot's own block overrides) or assign it another shared
// material. Every slot draws the whole mesh (our meshes have a single part), so a second slot
// layers a second material over the first.
//
// Property blocks follow the usual engine semantics: Get copies the renderer's block out, Set
// copies a block in, so "fresh block, fill from the renderer, set one value, write back" edits
// one property and keeps the others.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/graphics/MeshAsset.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshLibrary;

class MeshRenderer : public Behaviour {
public:
    using MaterialPtr = std::shared_ptr<render::Material>;

    const MeshAsset& mesh() const { return mesh_; }
    void SetMesh(const MeshAsset& mesh);

    // Slot 0, the one most renderers have.
    const MaterialPtr& sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material, int slot = 0);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // The renderer-wide block.
    void SetPropertyBlock(const render::PropertyBlock& block);
    void GetPropertyBlock(render::PropertyBlock& block) const;
    // The block of one material slot.
    void SetPropertyBlock(const render::PropertyBlock& block, int slot);
    void GetPropertyBlock(render::PropertyBlock& block, int slot) const;
    bool HasPropertyBlock() const;

    // The material of `slot` as it will be drawn: the shared one with the blocks applied.
    render::Material EffectiveMaterial(int slot) const;

    // Records this renderer's draws; `scratch` holds merged blocks without allocating per frame.
    void Submit(render::Renderer& renderer, MeshLibrary& library, render::PropertyBlock& scratch);

    void OnEnable() override;
    void OnDisable() override;

private:
    const render::PropertyBlock* BlockFor(int slot, render::PropertyBlock& scratch) const;

    MeshAsset mesh_;
    std::vector<MaterialPtr> materials_;
    render::PropertyBlock rendererBlock_;
    std::vector<render::PropertyBlock> slotBlocks_;  // sized like materials_ when used
    // The id on the library it came from, so a frame needs no lookup.
    render::MeshId meshId_ = 0;
    const MeshLibrary* meshLibrary_ = nullptr;
};

}  // namespace engine
