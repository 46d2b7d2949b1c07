// Named material properties and property blocks.
#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace engine::render {
namespace {

TEST(PropertyBlock, LaterSetReplacesEarlierAndFallbackCoversMissing) {
    PropertyBlock block;
    EXPECT_TRUE(block.Empty());
    block.SetFloat("_Roughness", 0.2f);
    block.SetFloat("_Roughness", 0.7f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Roughness"), 0.7f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Missing", 3.0f), 3.0f);
    EXPECT_FALSE(block.Has("_roughness")) << "names are case-sensitive";
}

TEST(PropertyBlock, CopyFromMergesOverExisting) {
    PropertyBlock a, b;
    a.SetColor("_Color", {1, 0, 0, 1});
    a.SetFloat("_Seed", 1.0f);
    b.SetColor("_Color", {0, 1, 0, 1});
    a.CopyFrom(b);
    EXPECT_EQ(a.GetVector("_Color"), glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(a.GetFloat("_Seed"), 1.0f);
}

TEST(Material, WithAppliesEveryNamedPropertyAndIgnoresUnknownOnes) {
    Material base = Material::Wood({1, 1, 1, 1}, {0, 0, 0, 1});
    PropertyBlock block;
    block.SetColor(kPropertyColor, {0.1f, 0.2f, 0.3f, 1});
    block.SetColor(kPropertyGrainColor, {0.4f, 0.5f, 0.6f, 1});
    block.SetFloat(kPropertyGrainScale, 2.0f);
    block.SetFloat(kPropertyRingFrequency, 9.0f);
    block.SetFloat(kPropertyGrainStrength, 0.8f);
    block.SetFloat(kPropertySeed, 4.0f);
    block.SetFloat(kPropertyMetallic, 0.5f);
    block.SetFloat(kPropertyRoughness, 0.9f);
    block.SetFloat("_Unknown", 42.0f);
    Material m = base.With(block);
    EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.wood.grainColor, glm::vec4(0.4f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(m.wood.grainScale, 2.0f);
    EXPECT_FLOAT_EQ(m.wood.ringFrequency, 9.0f);
    EXPECT_FLOAT_EQ(m.wood.grainStrength, 0.8f);
    EXPECT_FLOAT_EQ(m.wood.seed, 4.0f);
    EXPECT_FLOAT_EQ(m.metal.metallic, 0.5f);
    EXPECT_FLOAT_EQ(m.metal.roughness, 0.9f);
    EXPECT_EQ(m.kind, MaterialKind::Wood);
    EXPECT_EQ(base.color, glm::vec4(1, 1, 1, 1));
}

TEST(Material, UnlitAndTransparentCastNoShadow) {
    EXPECT_FALSE(Material::Unlit({1, 1, 1, 1}).castsShadow);
    EXPECT_FALSE(Material::Transparent({1, 1, 1, 0.5f}).castsShadow);
    EXPECT_TRUE(Material::Metal({1, 1, 1, 1}).castsShadow);
}

}  // namespace
}  // namespace engine::render
