/*
 * Looks an effect up by id, settles where it goes and how it is turned, and instantiates its
 * template. Each public call goes through Usable first, so an unknown id or an entry without a
 * template ends in a logged warning and a null result; after that the calls differ in where
 * position and rotation come from. SpawnVfx then makes the copy and applies the entry's custom
 * scale.
 */
#include "feedback/VFXManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

engine::GameObject* VFXManager::CreateVfxOnTransform(const std::string& vfxId,
                                                     engine::Transform* vfxTr, bool useVfxSelfRot) {
    const VmVfx* vfx = Usable(vfxId);
    if (!vfx) return nullptr;
    if (!vfxTr) {
        engine::Log::Warning("There is no transform to create the vfx on: '" + vfxId + "'");
        return nullptr;
    }
    glm::quat rotation = useVfxSelfRot ? TemplateRotation(*vfx) : vfxTr->rotation();
    return SpawnVfx(*vfx, vfxTr->position(), rotation);
}

engine::GameObject* VFXManager::CreateVfxOnPosition(const std::string& vfxId, glm::vec3 vfxPos,
                                                    glm::vec3 vfxRot) {
    const VmVfx* vfx = Usable(vfxId);
    if (!vfx) return nullptr;
    return SpawnVfx(*vfx, vfxPos, engine::EulerToQuat(vfxRot));
}

engine::GameObject* VFXManager::CreateVfxOnPosition(const std::string& vfxId, glm::vec3 vfxPos) {
    const VmVfx* vfx = Usable(vfxId);
    if (!vfx) return nullptr;
    return SpawnVfx(*vfx, vfxPos, TemplateRotation(*vfx));
}

// Walks the whole list instead of stopping at the first match, which is what lets a later
// duplicate win. The pointer aims into vfxList and is good only until that list changes.
const VmVfx* VFXManager::GetVmVfxById(const std::string& vfxId) const {
    const VmVfx* found = nullptr;
    for (const VmVfx& vfx : vfxList)
        if (vfx.vfxId == vfxId) found = &vfx;
    return found;
}

const VmVfx* VFXManager::Usable(const std::string& vfxId) const {
    const VmVfx* vfx = GetVmVfxById(vfxId);
    if (!vfx) {
        engine::Log::Warning("There is no vfx element created with this id: '" + vfxId + "'");
        return nullptr;
    }
    if (!vfx->vfxTemplate) {
        engine::Log::Warning("There is no vfx prefab assigned with this id: '" + vfxId + "'");
        return nullptr;
    }
    return vfx;
}

engine::GameObject* VFXManager::SpawnVfx(const VmVfx& selectedVfx, glm::vec3 vfxPosition,
                                         glm::quat vfxRot) {
    engine::GameObject* copy =
        engine::content::Instantiate(*selectedVfx.vfxTemplate, vfxPosition, vfxRot);
    // Replaces the local scale on the copy alone; the template keeps its own.
    if (copy && selectedVfx.useCustomScale)
        copy->transform()->SetLocalScale(selectedVfx.vfxSpawnScale);
    return copy;
}

glm::quat VFXManager::TemplateRotation(const VmVfx& vfx) {
    std::vector<int> roots = vfx.vfxTemplate->Roots();
    // A template without roots gets the identity rotation (glm's constructor takes w first).
    if (roots.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return vfx.vfxTemplate->nodes[static_cast<size_t>(roots.front())].rotation;
}
