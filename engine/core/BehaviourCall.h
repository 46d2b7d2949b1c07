// The per-frame and contact calls of a behaviour, as bits: the runtime and the physics system
// call a behaviour only for the calls its class overrides (see OverriddenCalls.h).
#pragma once

#include <cstdint>

namespace engine {

enum BehaviourCall : uint32_t {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
    kCallTriggerEnter = 1u << 3,
    kCallTriggerStay = 1u << 4,
    kCallTriggerExit = 1u << 5,
    kCallCollisionEnter = 1u << 6,
    kCallCollisionStay = 1u << 7,
    kCallCollisionExit = 1u << 8,
    kCallCollisionEnter2D = 1u << 9,
    kCallCollisionStay2D = 1u << 10,
    kCallCollisionExit2D = 1u << 11,
};

inline constexpr uint32_t kAllBehaviourCalls = (1u << 12) - 1;
inline constexpr uint32_t kContactCalls =
    kAllBehaviourCalls & ~(kCallUpdate | kCallLateUpdate | kCallFixedUpdate);

}  // namespace engine
