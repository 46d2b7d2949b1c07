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
    // The block has to start from what the slot already holds, because SetPropertyBlock replaces
    // the slot's block as a whole. Without the read, setting a second property this way would drop
    // the first.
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

// Renderers made here share the same two material objects, so a write that went through one
// renderer into a material would show up in the others too.
class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer* MakeRenderer(const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetMesh(MeshAsset::Quad(3, 1));
        // Slot 0 gets steel and slot 1 gets glow; the tests below address the slots by these
        // indices.
        r->SetSharedMaterials({steel, glow});
        return r;
    }

    Runtime runtime;
    std::shared_ptr<render::Material> steel =
        std::make_shared<render::Material>(render::Material::Metal({0.7f, 0.7f, 0.75f, 1}));
    std::shared_ptr<render::Material> glow =
        std::make_shared<render::Material>(render::Material::Unlit({0.9f, 0.7f, 0.4f, 1}));
};

TEST_F(MeshRendererTest, SlotBlocksChangeOnlyThatRendererAndSlot) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    // A copy by value, not another pointer: comparing steel with itself after the calls could not
    // reveal a change.
    const render::Material before = *steel;

    SetColor(*a, {1, 0, 0, 1}, 0);
    SetFloat(*a, "_Roughness", 0.9f, 0);  // keeps the colour set before

    EXPECT_EQ(a->EffectiveMaterial(0).color, glm::vec4(1, 0, 0, 1));
    // The block was given "_Roughness" while the material answers to "roughness", so this also
    // checks that the shader-style name reaches the material's value.
    EXPECT_FLOAT_EQ(a->EffectiveMaterial(0).GetFloat("roughness"), 0.9f);
    EXPECT_EQ(a->EffectiveMaterial(1).color, glow->color) << "slot 1 has no block";
    EXPECT_EQ(b->EffectiveMaterial(0).color, before.color) << "the other renderer is untouched";
    EXPECT_EQ(steel->color, before.color) << "the shared material is never written";
    EXPECT_EQ(steel->values, before.values);
}

TEST_F(MeshRendererTest, SlotBlockOverridesTheRendererWideBlock) {
    MeshRenderer* r = MakeRenderer("r");
    PropertyBlock all;
    all.SetColor(kPropertyColor, {0, 1, 0, 1});
    all.SetFloat("_Metallic", 0.25f);
    // Without a slot argument the block covers the whole renderer, so it applies to both slots.
    r->SetPropertyBlock(all);
    SetColor(*r, {0, 0, 1, 1}, 0);

    EXPECT_EQ(r->EffectiveMaterial(0).color, glm::vec4(0, 0, 1, 1));
    // Blocks are layered property by property. Slot 0's own block holds just a colour, so blue
    // wins there while metallic 0.25 still comes from the wide block; slot 1 has no block and
    // takes the wide green.
    EXPECT_FLOAT_EQ(r->EffectiveMaterial(0).GetFloat("metallic"), 0.25f);
    EXPECT_EQ(r->EffectiveMaterial(1).color, glm::vec4(0, 1, 0, 1));

    PropertyBlock out;
    r->GetPropertyBlock(out, 5);  // a slot never set reads empty
    EXPECT_TRUE(out.Empty());
    // Writing an empty block clears that level. Both the slot's block and the wide one must go
    // before HasPropertyBlock turns false.
    r->SetPropertyBlock(PropertyBlock{}, 0);
    r->SetPropertyBlock(PropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(MeshRendererTest, AssigningASharedMaterialAffectsOnlyThatRenderer) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    auto red = std::make_shared<render::Material>(render::Material::Unlit({1, 0, 0, 1}));
    // With no slot given, the assignment replaces slot 0 and leaves glow in slot 1.
    a->SetSharedMaterial(red);
    EXPECT_EQ(a->sharedMaterial(), red);
    EXPECT_EQ(b->sharedMaterial(), steel);
    EXPECT_EQ(a->sharedMaterials()[1], glow);
}

TEST(MeshLibraryTest, EqualParametersShareOneMesh) {
    render::NullRenderer renderer;
    MeshLibrary library(renderer);
    render::MeshId quad = library.Get(MeshAsset::Quad(3, 1));
    EXPECT_EQ(library.Get(MeshAsset::Quad(3, 1)), quad);
    EXPECT_NE(library.Get(MeshAsset::Quad(4, 1)), quad);
    EXPECT_NE(library.Get(MeshAsset::Cylinder(0.5f, 1, 16)),
              library.Get(MeshAsset::Cylinder(0.5f, 1)));
    // An asset without a generator gets id 0 and takes no place in the cache. The four entries
    // counted below are the two quads and the two cylinders, whose third number differs.
    EXPECT_EQ(library.Get(MeshAsset{}), 0u);
    EXPECT_EQ(library.size(), 4u);
}

// A game's generator: whatever it builds, the asset carries its numbers there.
render::Mesh TriangleOf(const MeshParams& p) {
    // The numbers arrive by position, in the order the generator lists them: p[0] is "base" and
    // p[1] is "height".
    render::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {p[0], 0, 0}, {0, p[1], 0}};
    mesh.normals.assign(3, {0, 0, 1});
    mesh.uvs.assign(3, {0, 0});
    mesh.indices = {0, 1, 2};
    return mesh;
}
const MeshGenerator kTriangle{"Triangle", {{"base", 1.0f}, {"height", 2.0f}}, &TriangleOf};

TEST(MeshAssetTest, EveryGeneratorBuildsTrianglesFromItsNumbers) {
    for (MeshAsset asset : {MeshAsset::Cylinder(0.5f, 1), MeshAsset::Sphere(0.5f),
                            MeshAsset::Quad(1, 2), MeshAsset::Of(kTriangle)}) {
        render::Mesh mesh = asset.Build();
        EXPECT_GT(mesh.TriangleCount(), 0u) << asset.generator->name;
    }
    MeshAsset triangle = MeshAsset::Of(kTriangle);
    EXPECT_FLOAT_EQ(triangle.Get("height"), 2.0f) << "the generator's default";
    // Set reports whether the generator has a number of that name. An unknown name changes nothing
    // here, and reading it gives 0.
    EXPECT_TRUE(triangle.Set("base", 5.0f));
    EXPECT_FALSE(triangle.Set("radius", 1.0f)) << "not a number of this generator";
    EXPECT_FLOAT_EQ(triangle.Get("radius"), 0.0f);
    // Base is now 5 and height is still 2, so the corners are (0,0), (5,0) and (0,2) and the
    // bounds measure 5 by 2.
    glm::vec3 size = triangle.Build().ComputeBounds().Size();
    EXPECT_FLOAT_EQ(size.x, 5.0f);
    EXPECT_FLOAT_EQ(size.y, 2.0f);
    EXPECT_TRUE(MeshAsset{}.Build().positions.empty());
    EXPECT_FALSE(MeshAsset::Of(kTriangle) == MeshAsset::Of(CylinderGenerator()));
}

}  // namespace
}  // namespace engine
