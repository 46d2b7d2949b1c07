/*
 * Checks how engine types are read from JSON content files and written back: materials with their
 * shading, generated meshes and fonts. Each test writes small files into the fixture's temporary
 * folder, loads a template through an AssetDatabase and either instantiates it to inspect the live
 * components or examines the first error. Failure cases compare both the message and the JSON path
 * at which it is reported. One test leaves the database out and runs the shading codec directly,
 * with contexts that know no objects or assets.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ReadContext.h"
#include "engine/content/WriteContext.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/ArtRegistry.h"
#include "engine/graphics/MaterialAsset.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// A game's own kind, registered by name as a game does.
const engine::render::Shading& Glazed() {
    // A function-local static gives one object for the whole run, so tests can compare a
    // material's shading with it by address. Only glaze is marked as a vector: it reads four
    // components or a colour string, while depth reads a single number.
    static const engine::render::Shading glazed(
        "Glazed", "vec4 Shade() { return vColor; }\n",
        {{.name = "glaze", .vector = true, .defaultValue = {1, 1, 1, 1}},
         {.name = "depth", .defaultValue = glm::vec4(0.5f)}});
    return glazed;
}

class ContentTypesTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for every test, so this registration is repeated within one
    // process, with the same Glazed() object each time. The process id in the folder name keeps
    // test programs running side by side out of each other's files.
    ContentTypesTest() {
        engine::RegisterEngineContentTypes();
        engine::ArtRegistry::Instance().Add(Glazed());
        root = fs::temp_directory_path() / ("vellmark-types-" + std::to_string(::getpid()));
        fs::create_directories(root / "materials");
        Write("materials/Steel.json",
              R"({"kind": "asset", "type": "Material", "color": [0.5, 0.4, 0.3, 1],
                "shading": {"kind": "Metal", "roughness": 0.2}})");
    }
    ~ContentTypesTest() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows. The parent folder must exist already, because ofstream creates no directories
    // and a failed open is not reported here.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    }
    // The mesh argument is spliced in as raw JSON, so the caller supplies a complete value, braces
    // included. The renderer always sits at /objects/0/components/0, which the error tests rely
    // on.
    std::string Template(const std::string& mesh) {
        return R"({"kind": "template", "objects": [{"name": "P", "components": [
            {"type": "MeshRenderer", "mesh": )" +
               mesh + R"(, "materials": [{"asset": "materials/Steel.json"}]}]}]})";
    }
    // Wraps the shading, again raw JSON, in a material file and loads that through a template
    // whose renderer uses it. A failed load gives null with the reason in errors, which is
    // appended to and not cleared. The returned pointer shares ownership, so the material outlives
    // the local database and template.
    std::shared_ptr<engine::render::Material> LoadMaterial(
        const std::string& shading, std::vector<engine::content::Error>& errors) {
        Write("materials/M.json",
              R"({"kind": "asset", "type": "Material", "color": "#FF8000", "shading": )" + shading +
                  "}");
        Write("m.json", R"({"kind": "template", "objects": [{"name": "P", "components": [
            {"type": "MeshRenderer", "materials": [{"asset": "materials/M.json"}]}]}]})");
        // Both file names are reused by every call, so each call opens its own database on the
        // text just written.
        engine::content::AssetDatabase db(root);
        auto tmpl = db.Load<engine::content::Template>("m.json", errors);
        if (!tmpl) return nullptr;
        return engine::content::Instantiate(*tmpl)
            ->GetComponent<engine::MeshRenderer>()
            ->sharedMaterial();
    }

    // Destroyed after the destructor body has run, so instantiated objects are still alive when
    // the folder is removed.
    engine::Runtime runtime;
    fs::path root;
};

TEST_F(ContentTypesTest, RenderersShareOneMaterialAndReadTheirMesh) {
    Write("a.json", Template(R"({"generator": "Cylinder", "radius": 4, "height": 0.8})"));
    engine::content::AssetDatabase db(root);
    std::vector<engine::content::Error> errors;
    auto tmpl = db.Load<engine::content::Template>("a.json", errors);
    ASSERT_TRUE(tmpl) << (errors.empty() ? "" : errors[0].ToString());
    auto* a = engine::content::Instantiate(*tmpl)->GetComponent<engine::MeshRenderer>();
    auto* b = engine::content::Instantiate(*tmpl)->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(a && b);
    // Two instances of one template must point at the same material, not at equal copies.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("roughness"), 0.2f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("metallic"), 1.0f) << "not written: default";
    EXPECT_EQ(a->mesh(), engine::MeshAsset::Cylinder(4, 0.8f)) << "segments keep their default";
    // A copy of a live object writes the material back by its path and the mesh by its numbers.
    auto* c = engine::content::Instantiate(*a->gameObject())->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial(), a->sharedMaterial());
    EXPECT_EQ(c->mesh(), a->mesh());
}

TEST_F(ContentTypesTest, AGamesShadingKindReadsByNameWithItsParameters) {
    std::vector<engine::content::Error> errors;
    // The codes expand per channel: #FF8000 gives 255, 128, 0, hence 128 / 255 for green, and
    // alpha becomes 1 when it is left out.
    auto m = LoadMaterial(R"({"kind": "Glazed", "glaze": "#00FF00", "depth": 2})", errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(m->shading, &Glazed());
    EXPECT_EQ(m->color, glm::vec4(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(m->GetVector("glaze"), glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("depth"), 2.0f);

    m = LoadMaterial(R"("Unlit")", errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(m->shading, &engine::render::UnlitShading()) << "a kind alone, by its name";
}

// Every case makes one mistake in the mesh value and expects the whole template load to fail.
// Messages are matched as substrings, so those ending in "(known: " do not depend on which
// generators are registered.
TEST_F(ContentTypesTest, BadMeshesAreErrorsWithTheirPlace) {
    struct Case {
        const char* mesh;
        const char* message;
        const char* place;
    } cases[] = {
        {R"({"generator": "Cylinder", "colour": 3})", "not a parameter of the Cylinder generator",
         "/mesh/colour"},
        {R"({"generator": "Blob"})", "no mesh generator 'Blob' (known: ", "/mesh/generator"},
        {R"({"length": 3})", "expected a mesh", "/mesh"},
        {R"({"generator": 3})", "expected a mesh", "/mesh"},
        {R"({"generator": "Sphere", "radius": "big"})", "expected a number", "/mesh/radius"},
        {R"({"generator": "Sphere", "segments": 100000})", "'segments' lies in 3 to 256",
         "/mesh/segments"},
    };
    for (const Case& c : cases) {
        Write("bad.json", Template(c.mesh));
        engine::content::AssetDatabase db(root);
        // A new list per case makes errors[0] the error of this case and not of an earlier one.
        std::vector<engine::content::Error> errors;
        EXPECT_FALSE(db.Load<engine::content::Template>("bad.json", errors)) << c.mesh;
        ASSERT_FALSE(errors.empty()) << c.mesh;
        const std::string text = errors[0].ToString();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_NE(text.find("bad.json"), std::string::npos) << text;
        // The place is joined to the component's path, for example
        // /objects/0/components/0/mesh/colour. As a substring match it also accepts a deeper path,
        // so a case with "/mesh" alone does not prove that the error stops there.
        EXPECT_NE(text.find(std::string("/objects/0/components/0") + c.place), std::string::npos)
            << text;
    }
}

// The template here is valid and the fault lies in the material it names, so the error must carry
// materials/M.json and a path counted from that file's root, such as /shading/kind.
TEST_F(ContentTypesTest, BadShadingsAreErrorsOfTheMaterialFileWithTheirPlace) {
    struct Case {
        const char* shading;
        const char* message;
        const char* place;
    } cases[] = {
        {R"("Wod")", "no shading kind 'Wod' (known: ", "/shading"},
        {R"({"kind": "Glazd"})", "no shading kind 'Glazd'", "/shading/kind"},
        {R"({"kind": "Glazed", "shine": 1})",
         "not a parameter of the Glazed shading (glaze, depth)", "/shading/shine"},
        {R"({"kind": "Glazed", "depth": [1, 2]})", "expected a number", "/shading/depth"},
        {R"({"kind": "Glazed", "glaze": 1})", "expected a list of 4 numbers", "/shading/glaze"},
        {R"({"depth": 1})", "expected a shading kind", "/shading"},
        {"3", "expected a shading kind", "/shading"},
    };
    for (const Case& c : cases) {
        std::vector<engine::content::Error> errors;
        EXPECT_FALSE(LoadMaterial(c.shading, errors)) << c.shading;
        ASSERT_FALSE(errors.empty()) << c.shading;
        const std::string text = errors[0].ToString();
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("materials/M.json: ") + c.place), std::string::npos)
            << text;
    }
}

// Contexts for reading and writing a value alone: it names no objects and no assets.
class PlainRead final : public engine::content::ReadContext {
public:
    using ReadContext::ReadContext;
    bool ResolveRef(const nlohmann::ordered_json&, const engine::content::RefRequest&,
                    const std::string& pointer, engine::Object*&) override {
        // Reports the error at the given place and passes on Fail's result, so a value that
        // unexpectedly holds a reference makes the read fail.
        return Fail(pointer, "no references here");
    }
    bool ResolveAsset(const std::string&, const std::string& pointer,
                      std::shared_ptr<engine::content::Asset>&) override {
        return Fail(pointer, "no assets here");
    }
};
class PlainWrite final : public engine::content::WriteContext {
public:
    // A null pointer converts to JSON null, so a reference would be written as null without any
    // error.
    nlohmann::ordered_json WriteRef(const engine::Object*) override { return nullptr; }
    nlohmann::ordered_json WriteAsset(const std::shared_ptr<engine::content::Asset>&) override {
        return nullptr;
    }
};

TEST_F(ContentTypesTest, AShadingWritesBackWhatReadsAsTheSameKindAndValues) {
    using Codec = engine::content::Codec<engine::ShadingChoice>;
    engine::ShadingChoice glazed{&Glazed(), Glazed().defaults()};
    // Starts from the defaults and replaces both parameters, so values that were lost on the way
    // would not pass as defaults. The fractions are exact in binary, which lets the comparison
    // below be exact.
    Glazed().Write(glazed.values, Glazed().Find("glaze"), {0.25f, 0.5f, 0.75f, 1});
    // Depth is one number but is handed over as a vec4 with equal components, the same form as its
    // default in Glazed().
    Glazed().Write(glazed.values, Glazed().Find("depth"), glm::vec4(3.0f));
    engine::ShadingChoice unlit{&engine::render::UnlitShading(), {}};
    for (const engine::ShadingChoice& written : {glazed, unlit}) {
        PlainWrite out;
        nlohmann::ordered_json text = Codec::Write(written, out);
        std::vector<engine::content::Error> errors;
        PlainRead in(errors, "value.json");
        engine::ShadingChoice read;
        ASSERT_TRUE(Codec::Read(read, text, in, "")) << text.dump();
        EXPECT_EQ(read.kind, written.kind) << text.dump();
        EXPECT_EQ(read.values, written.values) << text.dump();
    }
    PlainWrite out;
    EXPECT_EQ(Codec::Write(unlit, out), "Unlit") << "a kind without parameters is its name";
}

}  // namespace

namespace {

// A label takes a font asset by path; a font file that is not on the machine is warned about,
// naming the asset, and the label still loads (it draws in the default font).
TEST_F(ContentTypesTest, ALabelTakesAFontAssetAndAMissingFontFileIsOnlyWarnedAbout) {
    // Must be in place before the first load, since both log checks below read what it captured.
    engine::ScopedLogCapture log;
    // Write cannot create this folder itself, and the fixture makes only materials.
    fs::create_directories(root / "fonts");
    Write("fonts/Mono.json", R"({"kind": "asset", "type": "FontAsset",
        "file": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"})");
    Write("fonts/Gone.json", R"({"kind": "asset", "type": "FontAsset", "file": "/no/such.ttf"})");
    auto label = [&](const char* font) {
        return std::string(R"({"kind": "template", "objects": [{"name": "L", "components": [
            {"type": "RectTransform"}, {"type": "Text", "text": "Hi", "font": {"asset": ")") +
               font + R"("}}]}]})";
    };
    Write("mono.json", label("fonts/Mono.json"));
    Write("gone.json", label("fonts/Gone.json"));
    engine::content::AssetDatabase db(root);
    std::vector<engine::content::Error> errors;
    auto mono = db.Load<engine::content::Template>("mono.json", errors);
    ASSERT_TRUE(mono) << (errors.empty() ? "" : errors[0].ToString());
    auto* text = engine::content::Instantiate(*mono)->GetComponent<engine::Text>();
    ASSERT_TRUE(text->font);
    EXPECT_EQ(text->font->file, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

    // Holds only where the DejaVu font is installed at that path, as a missing file would log a
    // warning. Checking before the second load also shows that the later warning comes from
    // gone.json.
    EXPECT_TRUE(log->entries.empty());
    auto gone = db.Load<engine::content::Template>("gone.json", errors);
    ASSERT_TRUE(gone) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "fonts/Gone.json: /file: no font file '/no/such.ttf'"));
}

}  // namespace
