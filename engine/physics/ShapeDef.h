// Everything a collider component hands the physics world about itself: the local shape, the
// object's world transform (position, rotation and scale) and how it takes part in queries and
// contacts.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/Shape.h"

namespace engine::physics {

struct ShapeDef {
    Shape shape;
    glm::mat4 transform{1.0f};  // local to world
    int layer = 0;              // 0..31
    bool isTrigger = false;
    bool enabled = true;
    // Opaque to physics and handed back in hits and contacts; a component layer typically
    // stores its collider's address here (through uintptr_t).
    uint64_t userValue = 0;
    // A collider on a rigid body's object or on any of its children belongs to that body.
    bool hasRigidBody = false;
    uint32_t bodyId = 0;
    // The kinds of contact (ContactKindBit) for which this shape wants Stay events; a pair
    // reports Stay when either of its shapes wants its kind.
    uint8_t stayKinds = kAllContactKinds;
};

}  // namespace engine::physics
