// Physics layers: 32 numbered layers, masks as bit sets, and the built-in layer names.
//
// Only the built-in names are known; the other layers are addressed by number. Unknown names
// give -1 from NameToLayer and add nothing to GetMask, as mainstream engines do.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::physics {

inline constexpr int kLayerCount = 32;

// Every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask a ray uses when the caller gives none: every layer except "Ignore Raycast" (2),
// which exists precisely so that colliders can opt out of default ray casts.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

class LayerMask {
public:
    // Index of a built-in layer name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
    // "Water" 4, "UI" 5), or -1. Names compare exactly, case included.
    static int NameToLayer(std::string_view name);

    // Name of a built-in layer, or an empty view for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);

    // Mask with the bits of every named layer set.
    template <typename... Names>
    static uint32_t GetMask(const Names&... names) {
        return (0u | ... | BitOf(NameToLayer(std::string_view(names))));
    }

    static constexpr uint32_t Bit(int layer) {
        return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u;
    }

private:
    static uint32_t BitOf(int layer) { return Bit(layer); }
};

}  // namespace engine::physics
