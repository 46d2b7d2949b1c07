// Materials, property blocks and the mesh cache of mesh renderers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

using render::kPropertyColor;
using render::PropertyBlock;

// The game's helper: fresh block, fill from the renderer, set one property, write back.
void SetColor(MeshRenderer& renderer, glm::vec4 color, int slot) {
    PropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    block.SetColor(kPropertyColor, color);
    renderer.SetPropertyBlock(block, slot);
}
void SetFloat(MeshRenderer& renderer, std::string_view name, float value, int slot) {
    PropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    block.SetFloat(name, value);
    renderer.SetPropertyBlock(block, slot);
}

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer* MakeRenderer(const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetMesh(MeshAsset::Plank(3, 1, 0.25f));
        r->SetSharedMaterials({wood, metal});
        return r;
    }

    Runtime runtime;
    std::shared_ptr<render::Material> wood = std::make_shared<render::Material>(
        render::Material::Wood({0.9f, 0.7f, 0.4f, 1}, {0.5f, 0.3f, 0.2f, 1}));
    std::shared_ptr<render::Material> metal =
        std::make_shared<render::Material>(render::Material::Metal({0.7f, 0.7f, 0.75f, 1}));
};

TEST_F(MeshRendererTest, SlotBlocksChangeOnlyThatRendererAndSlot) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    const render::Material before = *wood;

    SetColor(*a, {1, 0, 0, 1}, 0);
    SetFloat(*a, render::kPropertyGrainStrength, 0.9f, 0);  // keeps the colour set before

    EXPECT_EQ(a->EffectiveMaterial(0).color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(a->EffectiveMaterial(0).wood.grainStrength, 0.9f);
    EXPECT_EQ(a->EffectiveMaterial(1).color, metal->color) << "slot 1 has no block";
    EXPECT_EQ(b->EffectiveMaterial(0).color, before.color) << "the other renderer is untouched";
    EXPECT_EQ(wood->color, before.color) << "the shared material is never written";
    EXPECT_FLOAT_EQ(wood->wood.grainStrength, before.wood.grainStrength);
}

TEST_F(MeshRendererTest, SlotBlockOverridesTheRendererWideBlock) {
    MeshRenderer* r = MakeRenderer("r");
    PropertyBlock all;
    all.SetColor(kPropertyColor, {0, 1, 0, 1});
    all.SetFloat(render::kPropertySeed, 7);
    r->SetPropertyBlock(all);
    SetColor(*r, {0, 0, 1, 1}, 0);

    EXPECT_EQ(r->EffectiveMaterial(0).color, glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(r->EffectiveMaterial(0).wood.seed, 7);
    EXPECT_EQ(r->EffectiveMaterial(1).color, glm::vec4(0, 1, 0, 1));

    PropertyBlock out;
    r->GetPropertyBlock(out, 5);  // a slot never set reads empty
    EXPECT_TRUE(out.Empty());
    r->SetPropertyBlock(PropertyBlock{}, 0);
    r->SetPropertyBlock(PropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MeshRendererTest, AssigningASharedMaterialAffectsOnlyThatRenderer) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    auto red = std::make_shared<render::Material>(render::Material::Unlit({1, 0, 0, 1}));
    a->SetSharedMaterial(red);
    EXPECT_EQ(a->sharedMaterial(), red);
    EXPECT_EQ(b->sharedMaterial(), wood);
    EXPECT_EQ(a->sharedMaterials()[1], metal);
}

TEST(MeshLibraryTest, EqualParametersShareOneMesh) {
    render::NullRenderer renderer;
    MeshLibrary library(renderer);
    render::MeshId plank = library.Get(MeshAsset::Plank(3, 1, 0.25f));
    EXPECT_EQ(library.Get(MeshAsset::Plank(3, 1, 0.25f)), plank);
    EXPECT_NE(library.Get(MeshAsset::Plank(4, 1, 0.25f)), plank);
    EXPECT_NE(library.Get(MeshAsset::ScrewHead()), library.Get(MeshAsset::Screw()));
    EXPECT_EQ(library.Get(MeshAsset{}), 0u);
    EXPECT_EQ(library.size(), 4u);
}

TEST(MeshAssetTest, EveryKindBuildsTriangles) {
    for (MeshAsset asset :
         {MeshAsset::Plank(3, 1, 0.25f), MeshAsset::Screw(), MeshAsset::ScrewHead(),
          MeshAsset::Cylinder(0.5f, 1), MeshAsset::Sphere(0.5f), MeshAsset::Quad(1, 2),
          MeshAsset::Arrow(1, 0.5f)}) {
        render::Mesh mesh = asset.Build();
        EXPECT_GT(mesh.TriangleCount(), 0u) << static_cast<int>(asset.kind);
    }
    // The plank's numbers reach the builder: its bounds are its size.
    glm::vec3 size = MeshAsset::Plank(3, 1, 0.25f).Build().ComputeBounds().Size();
    EXPECT_NEAR(size.x, 3, 1e-4f);
    EXPECT_NEAR(size.y, 1, 1e-4f);
    EXPECT_NEAR(size.z, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
