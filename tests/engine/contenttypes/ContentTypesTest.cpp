#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "engine/contenttypes/MaterialAsset.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshRenderer.h"

namespace fs = std::filesystem;

namespace {

class ContentTypesTest : public ::testing::Test {
protected:
    ContentTypesTest() {
        engine::RegisterEngineContentTypes();
        root = fs::temp_directory_path() / ("vellmark-types-" + std::to_string(::getpid()));
        fs::create_directories(root / "materials");
        Write(
            "materials/Oak.json",
            R"({"kind": "asset", "type": "Material", "color": [0.5, 0.4, 0.3, 1], "grainStrength": 0.2})");
    }
    ~ContentTypesTest() override { fs::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    }
    std::string Template(const std::string& mesh) {
        return R"({"kind": "template", "objects": [{"name": "P", "components": [
            {"type": "MeshRenderer", "mesh": )" +
               mesh + R"(, "materials": [{"asset": "materials/Oak.json"}]}]}]})";
    }

    engine::Runtime runtime;
    fs::path root;
};

TEST_F(ContentTypesTest, RenderersShareOneMaterialAndReadTheirMesh) {
    Write("a.json", Template(R"({"kind": "Plank", "length": 4, "width": 0.8})"));
    engine::content::AssetDatabase db(root);
    std::vector<engine::content::Error> errors;
    auto tmpl = db.Load<engine::content::Template>("a.json", errors);
    ASSERT_TRUE(tmpl) << (errors.empty() ? "" : errors[0].ToString());
    auto* a = engine::content::Instantiate(*tmpl)->GetComponent<engine::MeshRenderer>();
    auto* b = engine::content::Instantiate(*tmpl)->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->wood.grainStrength, 0.2f);
    EXPECT_EQ(a->mesh(), engine::MeshAsset::Plank(4, 0.8f, 0.25f));
    // A copy of a live object writes the material back by its path.
    auto* c = engine::content::Instantiate(*a->gameObject())->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial(), a->sharedMaterial());
}

TEST_F(ContentTypesTest, BadMeshesAreErrorsWithTheirPlace) {
    struct Case {
        const char* mesh;
        const char* message;
    } cases[] = {
        {R"({"kind": "Plank", "colour": 3})", "not a parameter"},
        {R"({"kind": "Blob"})", "not a member"},
        {R"({"length": 3})", "expected a mesh"},
        {R"({"kind": "Sphere", "radius": "big"})", "expected a number"},
    };
    for (const Case& c : cases) {
        Write("bad.json", Template(c.mesh));
        engine::content::AssetDatabase db(root);
        std::vector<engine::content::Error> errors;
        EXPECT_FALSE(db.Load<engine::content::Template>("bad.json", errors)) << c.mesh;
        ASSERT_FALSE(errors.empty()) << c.mesh;
        EXPECT_NE(errors[0].ToString().find(c.message), std::string::npos) << errors[0].ToString();
        EXPECT_NE(errors[0].ToString().find("/objects/0/components/0/mesh"), std::string::npos)
            << errors[0].ToString();
    }
}

}  // namespace
