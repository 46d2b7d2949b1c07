// The game's meshes and wood as content names them: the shipped files read as the art they
// describe, and a name the game never registered is an error at its place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "art/ArtContentTypes.h"
#include "art/InterfaceSprites.h"
#include "art/PlankMesh.h"
#include "art/ScrewMesh.h"
#include "art/WoodShading.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MaterialAsset.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace fs = std::filesystem;

namespace art {
namespace {

// Reads templates and materials through an AssetDatabase and checks the objects built from them
// against the art code's own shading, mesh generators and sprite list. Two tests read the content
// directory, which GAME_CONTENT_DIR sets and which is otherwise "content" under the working
// directory; the others write small JSON files into a scratch folder. The fixture registers the
// content types before a test loads anything, because the names in the JSON are looked up among
// them. Load problems come back in a vector of errors, whose first entry serves as the failure
// message.
fs::path ContentDir() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : "content";
}

class ArtContentTest : public ::testing::Test {
protected:
    // This runs again for each test in the same process, so both registrations have to tolerate
    // repetition. The process id keeps test programs running at the same time out of each other's
    // folder. The materials subfolder is made here because an ofstream does not create missing
    // directories.
    ArtContentTest() {
        engine::RegisterEngineContentTypes();
        RegisterArtContentTypes();
        scratch = fs::temp_directory_path() / ("vellmark-art-" + std::to_string(::getpid()));
        fs::create_directories(scratch / "materials");
    }
    // Tests of one process share the same scratch path, so it is emptied here to keep one test's
    // files from reaching the next.
    ~ArtContentTest() override { fs::remove_all(scratch); }

    // Null has two meanings: the template failed to load, or it loaded and holds no MeshRenderer,
    // as with the icon template. Callers that expect a failure must therefore look at the errors
    // too.
    engine::MeshRenderer* Instance(engine::content::AssetDatabase& db, const std::string& path,
                                   std::vector<engine::content::Error>& errors) {
        auto tmpl = db.Load<engine::content::Template>(path, errors);
        if (!tmpl) return nullptr;
        return engine::content::Instantiate(*tmpl)->GetComponentInChildren<engine::MeshRenderer>();
    }

    // A template of one object with an Image showing `sprite`.
    void WriteIcon(const std::string& file, const std::string& sprite) {
        // The raw string ends just after the quote that opens the sprite's value, and the last
        // literal closes it. The name goes in unescaped, so it must hold no quote or backslash.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load reads it.
        std::ofstream(scratch / file) << R"({"kind": "template", "objects": [{"name": "I",
            "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": ")"
                                      << sprite << "\"}]}]}";
    }

    // Already constructed when the fixture's constructor body registers the content types.
    engine::Runtime runtime;
    fs::path scratch;
};

TEST_F(ArtContentTest, ShippedPaintsAreWoodWithTheirOwnGrain) {
    engine::content::AssetDatabase db(ContentDir());
    for (const char* name : {"Blue", "Green", "Honey", "Orange", "Purple", "Red", "Yellow"}) {
        // A fresh vector for each paint, so that errors[0] belongs to the file named in the
        // message.
        std::vector<engine::content::Error> errors;
        auto asset =
            db.Load<engine::MaterialAsset>("materials/Wood" + std::string(name) + ".json", errors);
        ASSERT_TRUE(asset) << name << ": " << (errors.empty() ? "" : errors[0].ToString());
        const engine::render::Material& m = *asset->material();
        // Compares addresses, so WoodShading() has to return the same object at each call.
        EXPECT_EQ(m.shading, &WoodShading()) << name;
        EXPECT_FLOAT_EQ(m.GetFloat("grainStrength"), 0.3f) << name;
        // The vec3 drops alpha and its length stands for brightness: a paint of (0.6, 0.8, 0)
        // measures 1.0, and a grain of (0.3, 0.4, 0) measures 0.5 and passes.
        EXPECT_LT(glm::length(glm::vec3(m.GetVector("grainColor"))),
                  glm::length(glm::vec3(m.color)))
            << name << ": the grain is darker than the paint";
    }
}

TEST_F(ArtContentTest, ShippedBoardIsAWidePlankOfPaleWoodThatCastsNoShadow) {
    engine::content::AssetDatabase db(ContentDir());
    std::vector<engine::content::Error> errors;
    engine::MeshRenderer* board = Instance(db, "templates/Board.json", errors);
    ASSERT_TRUE(board) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_TRUE(board->mesh().Is(PlankGenerator()));
    EXPECT_FLOAT_EQ(board->mesh().Get("length"), 8.0f);
    EXPECT_FLOAT_EQ(board->mesh().Get("width"), 13.0f);
    // Compared with PlankShape's own default instead of a number, so the check follows a change of
    // that default.
    EXPECT_FLOAT_EQ(board->mesh().Get("bevel"), PlankShape{}.bevel) << "not written: default";
    const engine::render::Material& wood = *board->sharedMaterial();
    EXPECT_EQ(wood.shading, &WoodShading());
    EXPECT_FLOAT_EQ(wood.GetFloat("ringFrequency"), 3.0f);
    EXPECT_FALSE(wood.castsShadow);
}

TEST_F(ArtContentTest, AScrewTemplateReadsAndCopiesBackAsTheSameScrew) {
    std::ofstream(scratch / "materials/Steel.json")
        << R"({"kind": "asset", "type": "Material", "shading": "Metal"})";
    std::ofstream(scratch / "screw.json") << R"({"kind": "template", "objects": [{"name": "S",
        "components": [{"type": "MeshRenderer", "materials": [{"asset": "materials/Steel.json"}],
        "mesh": {"generator": "Screw", "headRadius": 0.3, "threadLength": 0.3, "straightSlot": 1}}]}]})";
    engine::content::AssetDatabase db(scratch);
    std::vector<engine::content::Error> errors;
    engine::MeshRenderer* screw = Instance(db, "screw.json", errors);
    ASSERT_TRUE(screw) << (errors.empty() ? "" : errors[0].ToString());
    // The JSON writes headRadius 0.3 but the expected mesh leaves it out, so the match also needs
    // 0.3 to be the default. The number 1 for straightSlot has to arrive as SlotKind::Straight.
    EXPECT_EQ(screw->mesh(), ScrewMesh({.slot = SlotKind::Straight, .threadLength = 0.3f}));
    // Here the source is a live object, not a template, so this covers the second way a mesh
    // description is carried over.
    auto* copy =
        engine::content::Instantiate(*screw->gameObject())->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(copy->mesh(), screw->mesh());
}

TEST_F(ArtContentTest, ContentShowsEveryInterfacePictureByItsName) {
    for (const engine::Sprite& sprite : InterfaceSprites()) {
        WriteIcon("icon.json", sprite.name);
        // The same icon.json is rewritten for each sprite, so a new database makes sure that
        // nothing loaded for the previous one can answer.
        engine::content::AssetDatabase db(scratch);
        std::vector<engine::content::Error> errors;
        auto tmpl = db.Load<engine::content::Template>("icon.json", errors);
        ASSERT_TRUE(tmpl) << sprite.name << ": " << (errors.empty() ? "" : errors[0].ToString());
        auto* image = engine::content::Instantiate(*tmpl)->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, sprite.name);
    }
}

TEST_F(ArtContentTest, NamesTheGameNeverRegisteredAreErrorsAtTheirPlace) {
    std::ofstream(scratch / "materials/Oak.json")
        << R"({"kind": "asset", "type": "Material", "shading": {"kind": "Oak", "grainScale": 2}})";
    std::ofstream(scratch / "plank.json") << R"({"kind": "template", "objects": [{"name": "P",
        "components": [{"type": "MeshRenderer", "mesh": {"generator": "Plonk", "length": 3}}]}]})";
    std::ofstream(scratch / "oak.json") << R"({"kind": "template", "objects": [{"name": "P",
        "components": [{"type": "MeshRenderer", "materials": [{"asset": "materials/Oak.json"}]}]}]})";
    WriteIcon("icon.json", "Gemm");
    // Each expected text is a part of the first error. The last one stops in the middle of the
    // list, so sprites that sort after Gold can be added without touching it. For oak.json the
    // error names materials/Oak.json, the referenced file where the bad name stands.
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"plank.json",
         "plank.json: /objects/0/components/0/mesh/generator: no mesh generator 'Plonk' (known: "
         "Arrow, Cylinder, Plank, Quad, Screw, Sphere)"},
        {"oak.json",
         "materials/Oak.json: /shading/kind: no shading kind 'Oak' (known: Metal, Transparent, "
         "Unlit, Wood)"},
        {"icon.json",
         "icon.json: /objects/0/components/1/sprite: no sprite 'Gemm' (known: Bulb, Button, "
         "CardTall, CardWide, Cart, CartoonHand, Celebration1, Celebration2, Celebration3, "
         "Celebration4, Check, "
         "Circle, Close, Coin, Cross, Dollar, Gear, Gem, Gold, "},
    };
    for (const Case& c : cases) {
        engine::content::AssetDatabase db(scratch);
        std::vector<engine::content::Error> errors;
        EXPECT_FALSE(Instance(db, c.file, errors)) << c.file;
        ASSERT_FALSE(errors.empty()) << c.file;
        EXPECT_NE(errors[0].ToString().find(c.expected), std::string::npos) << errors[0].ToString();
    }
}

}  // namespace
}  // namespace art
