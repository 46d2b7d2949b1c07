// One change (or continuation) of a contact between two shapes, as reported by a step.
#pragma once

#include <cstdint>

#include "engine/physics/ShapeId.h"

namespace engine::physics {

enum class ContactKind : uint8_t { Trigger, Collision, Trigger2D, Collision2D };

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// A set of contact kinds, one bit each: which kinds a shape wants Stay events for.
constexpr uint8_t ContactKindBit(ContactKind kind) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
}
inline constexpr uint8_t kAllContactKinds = 0x0F;

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ContactKind kind = ContactKind::Trigger;
    // shapeA was added to the world before shapeB. On an exit either may already be removed:
    // its handle is then no longer valid, but its user value is still reported here.
    ShapeId shapeA;
    ShapeId shapeB;
    uint64_t userValueA = 0;
    uint64_t userValueB = 0;
};

}  // namespace engine::physics
