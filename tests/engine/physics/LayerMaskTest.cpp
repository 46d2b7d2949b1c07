/*
 * Checks that layer names and numbers convert both ways, and that a mask built from names has one
 * bit set per known layer.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

TEST(LayerMask, BuiltInNamesMapBothWays) {
    struct Case {
        const char* name;
        int layer;
    };
    for (Case c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2},
                   Case{"Water", 4}, Case{"UI", 5}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name) << c.layer;
    }
}

// Layer 3 is a possible number that has no name, while 32 and -1 fall outside the range; all three
// give an empty string, so a caller can't tell them apart.
TEST(LayerMask, UnknownNamesAndLayersAreEmpty) {
    EXPECT_EQ(LayerMask::NameToLayer("water"), -1);  // case matters
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMask, GetMaskSetsTheNamedBitsAndSkipsUnknownNames) {
    EXPECT_EQ(LayerMask::GetMask("Default"), 1u);
    EXPECT_EQ(LayerMask::GetMask("Water", "UI"), (1u << 4) | (1u << 5));
    // The unknown name adds no bit and doesn't stop the names after it: bits 0 and 2 give 5.
    EXPECT_EQ(LayerMask::GetMask("Default", "Nope", "Ignore Raycast"), 1u | (1u << 2));
    EXPECT_EQ(LayerMask::GetMask(), 0u);
}

TEST(LayerMask, DefaultRaycastLayersLeaveOutOnlyIgnoreRaycast) {
    EXPECT_EQ(kDefaultRaycastLayers & LayerMask::GetMask("Ignore Raycast"), 0u);
    EXPECT_EQ(kDefaultRaycastLayers | LayerMask::GetMask("Ignore Raycast"), kAllLayers);
}

}  // namespace
}  // namespace engine::physics
