/*
 * Holds a mesh, its materials and their property blocks, and turns them into one draw per filled
 * material slot. Enabling registers the component with the render system, whose frame loop calls
 * Submit(). That resolves the mesh to an id once per library, then asks BlockFor() which overrides
 * apply to each slot. EffectiveMaterial() uses the same choice, so it agrees with what is drawn.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/RenderSystem.h"

namespace engine {

void MeshRenderer::SetMesh(const MeshAsset& mesh) {
    if (mesh == mesh_) return;
    mesh_ = mesh;
    // Forgetting the library makes the next Submit() look up the new mesh; otherwise the old id
    // would go on being drawn.
    meshLibrary_ = nullptr;
}

const MeshRenderer::MaterialPtr& MeshRenderer::sharedMaterial() const {
    // The result is a reference, so the empty case needs a pointer that outlives the call.
    static const MaterialPtr none;
    return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material, int slot) {
    if (slot < 0) return;
    // Filling slot 2 of a one-material list grows it to three and leaves slot 1 null, which
    // Submit() skips.
    if (slot >= materialCount()) materials_.resize(slot + 1);
    materials_[slot] = std::move(material);
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
}

void MeshRenderer::SetPropertyBlock(const render::PropertyBlock& block) {
    // Clearing first makes this a replacement: properties missing from the new block do not linger
    // from the old one.
    rendererBlock_.Clear();
    rendererBlock_.CopyFrom(block);
}

void MeshRenderer::GetPropertyBlock(render::PropertyBlock& block) const {
    block.Clear();
    block.CopyFrom(rendererBlock_);
}

void MeshRenderer::SetPropertyBlock(const render::PropertyBlock& block, int slot) {
    if (slot < 0) return;
    if (slot >= static_cast<int>(slotBlocks_.size())) slotBlocks_.resize(slot + 1);
    slotBlocks_[slot].Clear();
    slotBlocks_[slot].CopyFrom(block);
}

void MeshRenderer::GetPropertyBlock(render::PropertyBlock& block, int slot) const {
    block.Clear();
    if (slot >= 0 && slot < static_cast<int>(slotBlocks_.size())) block.CopyFrom(slotBlocks_[slot]);
}

bool MeshRenderer::HasPropertyBlock() const {
    if (!rendererBlock_.Empty()) return true;
    for (const auto& block : slotBlocks_)
        if (!block.Empty()) return true;
    return false;
}

render::Material MeshRenderer::EffectiveMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount() || !materials_[slot]) return {};
    render::PropertyBlock scratch;
    const render::PropertyBlock* block = BlockFor(slot, scratch);
    // Returned by value, so the shared material stays as it is for its other users.
    return block ? materials_[slot]->With(*block) : *materials_[slot];
}

const render::PropertyBlock* MeshRenderer::BlockFor(int slot,
                                                    render::PropertyBlock& scratch) const {
    // The slot must not be negative; both callers ensure that. Slots past the end of slotBlocks_
    // simply have no block of their own.
    bool hasSlot = slot < static_cast<int>(slotBlocks_.size()) && !slotBlocks_[slot].Empty();
    if (!hasSlot) return rendererBlock_.Empty() ? nullptr : &rendererBlock_;
    if (rendererBlock_.Empty()) return &slotBlocks_[slot];
    scratch.Clear();
    // The order decides who wins: a property set in both blocks ends with the slot's value. The
    // scratch block is needed only for this merge; the other cases point straight at a stored
    // block.
    scratch.CopyFrom(rendererBlock_);
    scratch.CopyFrom(slotBlocks_[slot]);
    return &scratch;
}

void MeshRenderer::Submit(render::Renderer& renderer, MeshLibrary& library,
                          render::PropertyBlock& scratch) {
    // An id means something only on the library that issued it. An id of 0 is remembered too, so a
    // renderer without a generator does not repeat the lookup each frame.
    if (meshLibrary_ != &library) {
        meshId_ = library.Get(mesh_);
        meshLibrary_ = &library;
    }
    if (meshId_ == 0) return;
    const glm::mat4& model = transform()->LocalToWorldMatrix();
    for (int slot = 0; slot < materialCount(); ++slot) {
        if (!materials_[slot]) continue;
        // The next slot may overwrite scratch, so the block passed here is good only for this
        // call.
        renderer.DrawMesh(meshId_, *materials_[slot], model, BlockFor(slot, scratch));
    }
}

void MeshRenderer::OnEnable() {
    if (auto* system = gameObject()->runtime().GetSystem<RenderSystem>()) system->Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* system = gameObject()->runtime().GetSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
