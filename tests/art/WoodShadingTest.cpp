// The wood kind's parameters: what property blocks and the frame's queue make of them.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "art/WoodShading.h"
#include "engine/render/SceneQueue.h"

namespace art {
namespace {

using engine::render::Material;
using engine::render::PropertyBlock;

TEST(WoodShading, DeclaresItsParametersSoundly) {
    EXPECT_EQ(WoodShading().error(), "");
    EXPECT_EQ(WoodShading().name(), "Wood");
    // Only the two colours are passed in. The scale, ring frequency and strength read below come
    // from the kind's defaults, so changing a default means changing this test.
    Material m = WoodMaterial({1, 0, 0, 1}, {0.5f, 0, 0, 1});
    EXPECT_EQ(m.GetVector("grainColor"), glm::vec4(0.5f, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("grainScale"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("ringFrequency"), 6.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("grainStrength"), 0.35f);
    EXPECT_TRUE(m.castsShadow);
}

// A block's name is the parameter's with an underscore and a capital, so _GrainScale reaches
// grainScale. _Color is the exception: it lands in the material's own color field.
TEST(WoodShading, PropertyBlocksSetEveryParameterByItsName) {
    Material base = WoodMaterial({1, 1, 1, 1}, {0, 0, 0, 1});
    PropertyBlock block;
    block.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    block.SetColor("_GrainColor", {0.4f, 0.5f, 0.6f, 1});
    block.SetFloat("_GrainScale", 2.0f);
    block.SetFloat("_RingFrequency", 9.0f);
    block.SetFloat("_GrainStrength", 0.8f);
    block.SetFloat("_Seed", 4.0f);
    block.SetFloat("_Metallic", 0.5f);  // the metal kind's, not wood's
    Material m = base.With(block);
    EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetVector("grainColor"), glm::vec4(0.4f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("grainScale"), 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("ringFrequency"), 9.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("grainStrength"), 0.8f);
    EXPECT_FLOAT_EQ(m.GetFloat("seed"), 4.0f);
    // Compared by address: the material points at the one shared kind, and applying a block must
    // not replace it.
    EXPECT_EQ(m.shading, &WoodShading());
}

TEST(WoodShading, PlanksSharingAMaterialGetDifferentGrainSeeds) {
    engine::render::SceneQueue queue;
    const engine::render::Bounds box{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    // No seed is set, and the two draws differ only in their translation, so differing seeds must
    // be given per instance by the queue.
    Material wood = WoodMaterial({1, 1, 1, 1}, {0, 0, 0, 1});
    queue.Add(1, box, wood, glm::translate(glm::mat4(1), {0, 0, 0}), nullptr);
    queue.Add(1, box, wood, glm::translate(glm::mat4(1), {3, 1, 0}), nullptr);
    queue.Build(glm::mat4(1.0f));
    ASSERT_EQ(queue.Opaque().size(), 1u) << "still one batch";
    // The index is looked up once and serves both instances. A scalar parameter is read back in
    // the x of a vector.
    int seed = WoodShading().Find("seed");
    float a = WoodShading().Read(queue.Instances()[0].values, seed).x;
    float b = WoodShading().Read(queue.Instances()[1].values, seed).x;
    EXPECT_NE(a, b);
    for (float s : {a, b}) {
        EXPECT_GE(s, 0.0f);
        EXPECT_LT(s, 7.0f);
    }
}

}  // namespace
}  // namespace art
