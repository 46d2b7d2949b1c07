// VFXManager: spawns one-shot effects by id at a transform or a position.
//
// Each copy goes to the scene's root and belongs to the scene from then on: the manager keeps
// nothing, so every effect template must end and remove itself (a particle system with the
// Destroy stop action does). On ids shared by several entries the last one wins.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "feedback/VmVfx.h"

class VFXManager : public Vellmark::Core::Singleton<VFXManager> {
public:
    // At the transform's world position, turned like it, or like the template itself when
    // useVfxSelfRot. The copy does not follow the transform.
    engine::GameObject* CreateVfxOnTransform(const std::string& vfxId, engine::Transform* vfxTr,
                                             bool useVfxSelfRot);
    // At vfxPos, turned by the Euler angles vfxRot (degrees; z, then x, then y).
    engine::GameObject* CreateVfxOnPosition(const std::string& vfxId, glm::vec3 vfxPos,
                                            glm::vec3 vfxRot);
    // At vfxPos, turned like the template itself.
    engine::GameObject* CreateVfxOnPosition(const std::string& vfxId, glm::vec3 vfxPos);

    std::vector<VmVfx> vfxList;

private:
    const VmVfx* GetVmVfxById(const std::string& vfxId) const;
    // The entry with a template for the id, or null after saying what is missing.
    const VmVfx* Usable(const std::string& vfxId) const;
    static engine::GameObject* SpawnVfx(const VmVfx& selectedVfx, glm::vec3 vfxPosition,
                                        glm::quat vfxRot);
    static glm::quat TemplateRotation(const VmVfx& vfx);
};
