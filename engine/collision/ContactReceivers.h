// The behaviours a collider's contact calls go to: those on its object and on its rigid body's
// object that override at least one contact call, found once and kept while the hierarchy
// stays the same. A list once made is never changed, so a delivery can hold on to it while
// the calls it makes change the hierarchy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

struct ContactReceivers {
    std::vector<Ref<Behaviour>> behaviours;  // in the order of their objects' components
    uint32_t calls = 0;                      // every call some receiver overrides
};

}  // namespace engine
