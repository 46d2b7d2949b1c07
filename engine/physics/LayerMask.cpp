/*
 * One small constant table ties layer names to numbers, and both lookups scan it from the top, so
 * a new row serves both directions.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine::physics {

namespace {

struct NamedLayer {
    std::string_view name;
    int layer;
};

constexpr std::array<NamedLayer, 5> kBuiltInLayers = {{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& entry : kBuiltInLayers) {
        if (entry.name == name) return entry.layer;
    }
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const NamedLayer& entry : kBuiltInLayers) {
        if (entry.layer == layer) return entry.name;
    }
    // Layer 3 has no row, so it ends here just as 40 or -1 does.
    return {};
}

}  // namespace engine::physics
