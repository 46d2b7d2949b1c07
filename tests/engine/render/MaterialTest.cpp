// Named material properties, property blocks, and how a shading kind lays its parameters out.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/StandardShadings.h"

namespace engine::render {
namespace {

// A kind of the game's sort: a colour and three numbers, one of them spread per object.
const Shading& Painted() {
    // The static gives the kind one address for the whole run. Materials refer to their kind by
    // pointer, so the comparison of m.shading with &Painted() further down depends on it.
    static const Shading painted("Painted", "vec4 Shade() { return vColor; }\n",
                                 {{.name = "gain", .defaultValue = glm::vec4(2.0f)},
                                  {.name = "tint", .vector = true, .defaultValue = {1, 0, 0, 1}},
                                  {.name = "scale", .defaultValue = glm::vec4(3.0f)},
                                  {.name = "seed", .objectSpread = 5.0f}});
    return painted;
}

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

TEST(Shading, VectorsTakeWholeSlotsAndFloatsPackAfterThemInOrder) {
    // Slot 0 goes to tint, the only vector, although it is declared second. The floats then fill
    // x, y and z of slot 1 in declared order: gain, scale, seed. The accessor lines themselves
    // stay in declared order.
    const Shading& kind = Painted();
    ASSERT_EQ(kind.error(), "");
    EXPECT_EQ(kind.GlslAccessors(),
              "#define mGain vValues1.x\n#define mTint vValues0\n#define mScale vValues1.y\n"
              "#define mSeed vValues1.z\n");
    EXPECT_EQ(kind.defaults()[0], glm::vec4(1, 0, 0, 1));
    // A float keeps one component of its vec4 default, so gain gives 2 and scale gives 3. Seed
    // declares no default and reads 0, as does the unused w.
    EXPECT_EQ(kind.defaults()[1], glm::vec4(2, 3, 0, 0));
    // The result is the position in the declared list, not the slot: tint is declared second, so
    // 1, while its value lives in slot 0.
    EXPECT_EQ(kind.FindProperty("_Tint"), 1);
    EXPECT_EQ(PropertyName("grainColor"), "_GrainColor");
}

TEST(Shading, DeclarationsThatCannotWorkAreErrors) {
    // There is room for two vec4 slots, eight floats in all. A vector uses up a whole slot, so
    // beside one vector only four floats fit and the fifth is an error.
    struct Case {
        const char* why;
        std::vector<ShadingParam> params;
    } cases[] = {
        {"three vectors", {{"a", true}, {"b", true}, {"c", true}}},
        {"nine floats", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}}},
        {"a vector and five floats", {{"v", true}, {"a"}, {"b"}, {"c"}, {"d"}, {"e"}}},
        {"a name GLSL cannot take", {{"grain colour"}}},
        {"the base colour's name", {{"color", true}}},
        {"a name twice", {{"gain"}, {"gain"}}},
    };
    for (const Case& c : cases) {
        Shading kind("Broken", "", c.params);
        // Only the part of the message that names the kind is compared, so the rest of the wording
        // can change without breaking the test.
        EXPECT_NE(kind.error().find("shading 'Broken'"), std::string::npos) << c.why;
    }
    Shading full("Full", "", {{"v", true}, {"a"}, {"b"}, {"c"}, {"d"}});
    EXPECT_EQ(full.error(), "") << "one vector and four floats fill both slots exactly";
}

TEST(Material, WithAppliesTheKindsPropertiesAndIgnoresOthers) {
    Material base(Painted(), {1, 1, 1, 1});
    PropertyBlock block;
    block.SetColor(kPropertyColor, {0.1f, 0.2f, 0.3f, 1});
    // A block is keyed by property name, "_Tint", while the material is asked for the parameter
    // name, "tint". With has to match one form to the other.
    block.SetColor("_Tint", {0.4f, 0.5f, 0.6f, 1});
    block.SetFloat("_Scale", 9.0f);
    block.SetFloat("_Roughness", 0.9f);  // a property of another kind
    // With returns a changed copy, so one base can serve many objects with different blocks.
    Material m = base.With(block);
    EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetVector("tint"), glm::vec4(0.4f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("scale"), 9.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("gain"), 2.0f) << "not in the block: the material's value";
    EXPECT_EQ(m.shading, &Painted());
    EXPECT_EQ(base.color, glm::vec4(1, 1, 1, 1)) << "the original is untouched";
}

TEST(Material, SetNamesOnlyTheKindsParameters) {
    Material m = Material::Metal({1, 1, 1, 1}, 0.6f);
    EXPECT_FLOAT_EQ(m.GetFloat("roughness"), 0.6f);
    EXPECT_FLOAT_EQ(m.GetFloat("metallic"), 1.0f);
    // Set reports an unknown name through its result. The next check compares all values with a
    // freshly made metal of the same arguments, to show that nothing was written on the way.
    EXPECT_FALSE(m.Set("grainScale", 2.0f));
    EXPECT_EQ(m.values, Material::Metal({1, 1, 1, 1}, 0.6f).values);
    // Reading a name the kind lacks gives zero instead of failing, so a misspelt name shows up
    // only as a zero value.
    EXPECT_EQ(m.GetVector("grainScale"), glm::vec4(0.0f));
}

TEST(Material, ShadowCastingFollowsTheKind) {
    EXPECT_FALSE(Material::Unlit({1, 1, 1, 1}).castsShadow);
    EXPECT_FALSE(Material::Transparent({1, 1, 1, 0.5f}).castsShadow);
    EXPECT_TRUE(Material::Metal({1, 1, 1, 1}).castsShadow);
    EXPECT_TRUE(Material().castsShadow);
    EXPECT_EQ(Material().shading, &MetalShading());
}

}  // namespace
}  // namespace engine::render
