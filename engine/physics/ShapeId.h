// Handle of a shape in a PhysicsWorld. A removed shape's handle never becomes valid again,
// even when its storage is reused.
#pragma once

#include <compare>
#include <cstdint>

namespace engine::physics {

struct ShapeId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 means "no shape"

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ShapeId&, const ShapeId&) = default;
    friend auto operator<=>(const ShapeId&, const ShapeId&) = default;
};

}  // namespace engine::physics
