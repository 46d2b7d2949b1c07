// VmVfx: one entry of the effect list, an id paired with the template the manager copies.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/content/Template.h"

struct VmVfx {
    std::string vfxId;
    bool useCustomScale = false;
    glm::vec3 vfxSpawnScale{1.0f};  // ignored unless useCustomScale
    std::shared_ptr<engine::content::Template> vfxTemplate;
};
