// Batching and ordering of recorded draws.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SceneQueue.h"
#include "engine/render/StandardShadings.h"

namespace engine::render {
namespace {

const Bounds kUnitBox{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};

// A kind whose "seed" differs per object, as painted wood's grain does.
const Shading& Grained() {
    // The static keeps a single address, so all materials of this kind point to the same object.
    // With no vector declared, strength lands in x and seed in y of the first slot, which is where
    // the spread test below reads them.
    static const Shading grained(
        "Grained", "vec4 Shade() { return vColor; }\n",
        {{.name = "strength", .defaultValue = glm::vec4(0.5f)},
         {.name = "seed", .defaultValue = glm::vec4(2.0f), .objectSpread = 7.0f}});
    return grained;
}

glm::mat4 At(float x, float y, float z = 0.0f) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

TEST(SceneQueue, ManyObjectsOfAFewMeshesTakeOneBatchPerMeshAndKind) {
    SceneQueue queue;
    Material wood(Grained(), {1, 0, 0, 1});
    Material steel = Material::Metal({0.8f, 0.8f, 0.8f, 1});
    PropertyBlock tint;
    for (int i = 0; i < 500; ++i) {
        // Every wooden object gets its own colour, yet the number of batches below does not grow:
        // colour travels with the instance and does not split a batch.
        tint.SetColor(kPropertyColor, {i / 500.0f, 0.5f, 0.2f, 1});
        queue.Add(1 + i % 3, kUnitBox, wood, At(float(i), 0), &tint);  // three meshes
        queue.Add(10, kUnitBox, steel, At(float(i), 1), nullptr);
        queue.Add(10, kUnitBox, steel, At(float(i), 2), nullptr);
    }
    queue.Build(glm::mat4(1.0f));
    EXPECT_EQ(queue.DrawCount(), 1500);
    // Wood uses meshes 1, 2 and 3, one batch each, and all the steel shares mesh 10: four batches.
    // The 1500 draws are 500 of wood and 1000 of steel.
    ASSERT_EQ(queue.Opaque().size(), 4u);
    int instances = 0;
    for (const DrawBatch& b : queue.Opaque())
        instances += b.instanceCount;
    EXPECT_EQ(instances, 1500);
    EXPECT_EQ(queue.Instances().size(), 1500u);
}

TEST(SceneQueue, OverridesTravelPerInstanceWithoutTouchingTheMaterial) {
    SceneQueue queue;
    Material shared = Material::Metal({1, 1, 1, 1});
    PropertyBlock red;
    red.SetColor(kPropertyColor, {1, 0, 0, 1});
    queue.Add(1, kUnitBox, shared, At(0, 0), &red);
    queue.Add(1, kUnitBox, shared, At(1, 0), nullptr);
    queue.Build(glm::mat4(1.0f));
    ASSERT_EQ(queue.Opaque().size(), 1u);
    // Inside a batch the instances keep the order in which they were added, so index 0 is the
    // overridden one.
    EXPECT_EQ(queue.Instances()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(queue.Instances()[1].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(shared.color, glm::vec4(1, 1, 1, 1));
}

TEST(SceneQueue, TransparentDrawsComeBackToFrontAndUnbatched) {
    SceneQueue queue;
    // The camera stands at z = 10 and looks towards the origin, so the smallest z is farthest
    // away: -3 lies 13 units off and 2 only 8.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    Material glass = Material::Transparent({1, 1, 1, 0.5f});
    for (float z : {1.0f, -3.0f, 2.0f, -1.0f})
        queue.Add(1, kUnitBox, glass, At(0, 0, z), nullptr);
    queue.Build(view);
    ASSERT_EQ(queue.Transparent().size(), 4u);
    std::vector<float> order;
    for (const DrawBatch& b : queue.Transparent()) {
        EXPECT_EQ(b.instanceCount, 1);
        // Instances are reached through the batch's firstInstance, as the draws are added out of
        // depth order. Column 3 of the model matrix holds the translation.
        order.push_back(queue.Instances()[b.firstInstance].model[3].z);
    }
    EXPECT_EQ(order, (std::vector<float>{-3.0f, -1.0f, 1.0f, 2.0f}));
    EXPECT_FALSE(queue.HasOpaque()) << "transparent draws do not widen the shadow area";
}

TEST(SceneQueue, NonCastersGetTheirOwnBatch) {
    SceneQueue queue;
    Material casting = Material::Metal({1, 1, 1, 1});
    Material quiet = casting;
    // This flag is the only difference between the two materials. Both have the same kind and
    // mesh, so it alone must split the batch.
    quiet.castsShadow = false;
    queue.Add(1, kUnitBox, casting, At(0, 0), nullptr);
    queue.Add(1, kUnitBox, quiet, At(1, 0), nullptr);
    // Joins the first batch although a non-caster was added in between; opaque draws need no fixed
    // order among themselves.
    queue.Add(1, kUnitBox, casting, At(2, 0), nullptr);
    queue.Build(glm::mat4(1.0f));
    ASSERT_EQ(queue.Opaque().size(), 2u);
    EXPECT_TRUE(queue.Opaque()[0].castsShadow);
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 2);
    EXPECT_FALSE(queue.Opaque()[1].castsShadow);
}

TEST(SceneQueue, OpaqueBoundsFollowTransformedMeshBounds) {
    SceneQueue queue;
    Material wood = Material::Metal({1, 1, 1, 1});
    // The scale acts before the translation, so the box reaches 1 to each side of x = 5, from 4 to
    // 6. The second box spans -5.5 to -4.5 in x and 2.5 to 3.5 in y, and the expected bounds
    // enclose both.
    queue.Add(1, kUnitBox, wood, glm::scale(At(5, 0), {2, 1, 1}), nullptr);
    queue.Add(1, kUnitBox, wood, At(-5, 3), nullptr);
    // Read without a call to Build, so the bounds must already be up to date once the draws are
    // added.
    Bounds b = queue.OpaqueBounds();
    EXPECT_EQ(b.min, glm::vec3(-5.5f, -0.5f, -0.5f));
    EXPECT_EQ(b.max, glm::vec3(6.0f, 3.5f, 0.5f));
}

TEST(SceneQueue, ObjectsSharingAMaterialDifferOnlyInSpreadParameters) {
    SceneQueue queue;
    Material grained(Grained(), {1, 1, 1, 1});
    queue.Add(1, kUnitBox, grained, At(0, 0), nullptr);
    queue.Add(1, kUnitBox, grained, At(3, 1), nullptr);
    queue.Build(glm::mat4(1.0f));
    const InstanceData& a = queue.Instances()[0];
    const InstanceData& b = queue.Instances()[1];
    // The two draws differ in nothing but their position, and that has to be enough to give them
    // different seeds.
    EXPECT_NE(a.values[0].y, b.values[0].y) << "seeds differ";
    for (const InstanceData& d : {a, b}) {
        // The spread is added on top of the material's own value: a default of 2 with a spread of
        // 7 gives seeds from 2 up to, but not including, 9.
        EXPECT_GE(d.values[0].y, 2.0f);
        EXPECT_LT(d.values[0].y, 2.0f + 7.0f);
        EXPECT_FLOAT_EQ(d.values[0].x, 0.5f) << "strength has no spread";
    }
    EXPECT_FLOAT_EQ(grained.GetFloat("seed"), 2.0f) << "the material keeps its own value";
}

TEST(SceneQueue, KindsBatchInTheOrderTheFrameFirstDrewThem) {
    SceneQueue queue;
    Material unlit = Material::Unlit({1, 1, 1, 1});
    Material metal = Material::Metal({1, 1, 1, 1});
    queue.Add(1, kUnitBox, unlit, At(0, 0), nullptr);
    queue.Add(1, kUnitBox, metal, At(1, 0), nullptr);
    queue.Add(1, kUnitBox, unlit, At(2, 0), nullptr);
    queue.Build(glm::mat4(1.0f));
    ASSERT_EQ(queue.Opaque().size(), 2u);
    // Unlit comes first because it was drawn first, and the third draw joins it instead of opening
    // a new batch after metal.
    EXPECT_EQ(queue.Opaque()[0].shading, &UnlitShading());
    EXPECT_EQ(queue.Opaque()[0].instanceCount, 2);
    EXPECT_EQ(queue.Opaque()[1].shading, &MetalShading());
}

TEST(LightFit, EnclosesTheBoundsInClipSpace) {
    Bounds b{{-3, -5, -1}, {4, 6, 1}};
    // The direction is not of unit length, so the fit has to cope with that.
    glm::mat4 m = FitLightViewProjection(glm::vec3(0.4f, -0.5f, -1.0f), b);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick min or max on each axis, which visits all eight corners: i = 5
        // sets bits 0 and 2 and gives (4, -5, 1).
        glm::vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                    (i & 4) ? b.max.z : b.min.z};
        glm::vec4 clip = m * glm::vec4(c, 1.0f);
        EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
        EXPECT_LE(std::abs(clip.y / clip.w), 1.0f);
        // Depth is checked too: a corner outside -1 to 1 in z would be clipped from the shadow map
        // even if it fits sideways.
        EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    }
}

}  // namespace
}  // namespace engine::render
