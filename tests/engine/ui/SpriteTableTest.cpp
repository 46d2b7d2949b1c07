// The sprite table: what it takes and refuses, the engine's own pictures, and sprite names
// as content files write them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/UiTypes.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Blank and Solid share the signature a Sprite draws with, but are separate functions, so the
// tests can tell by address which drawing the table kept.
render::Image Blank(int size) {
    return render::Image::Filled(size, size, {255, 255, 255, 0});
}
render::Image Solid(int size) {
    return render::Image::Filled(size, size, {255, 255, 255, 255});
}

TEST(SpriteTableTest, StartsWithTheEnginesOwnSprites) {
    SpriteTable table;
    EXPECT_EQ(table.Names(), "Circle, Coin, Ring, RoundedRect");
    for (const Sprite* sprite : table.All())
        EXPECT_EQ(table.Find(sprite->name), sprite);
    EXPECT_EQ(table.Find("Nothing"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(SpriteTableTest, ANameIsTakenOnceAndKeepsItsFirstDrawing) {
    SpriteTable table;
    const Sprite star{"Star", Blank, 64};
    ASSERT_TRUE(table.Add(star));
    EXPECT_TRUE(table.Add(star)) << "the same sprite again is harmless";
    // Four sprites of the engine plus Star; the repeated Add returned true without making a sixth
    // entry.
    EXPECT_EQ(table.All().size(), 5u);

    // Each row differs from an acceptable sprite in one respect, so a row that gets in points to
    // the one check that failed. Star and Coin are already in the table when the rows are tried.
    struct Case {
        const char* what;
        Sprite sprite;
    } refused[] = {
        {"another drawing under a game's name", {"Star", Solid, 64}},
        {"the same drawing at another size", {"Star", Blank, 32}},
        {"the same drawing at another aspect", {"Star", Blank, 64, 2.0f}},
        {"another drawing under the engine's name", {"Coin", Solid}},
        {"no name", {"", Blank}},
        {"no drawing", {"Empty", nullptr}},
        {"no pixels", {"Tiny", Blank, 0}},
        {"too many pixels", {"Huge", Blank, SpriteTable::kMaxSize + 1}},
        {"no width", {"Flat", Blank, 64, 0.0f}},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(table.Add(c.sprite)) << c.what;
    // A refused Add must change nothing: Star keeps its first drawing and size, Coin keeps the
    // engine's drawing, and the count is still 5.
    EXPECT_EQ(table.Find("Star")->draw, &Blank);
    EXPECT_EQ(table.Find("Star")->size, 64);
    EXPECT_NE(table.Find("Coin")->draw, &Solid);
    EXPECT_EQ(table.Find("Empty"), nullptr);
    EXPECT_EQ(table.All().size(), 5u);
}

// What each of the engine's pictures must be for an Image to use it: white shapes tint to any
// colour, the coin keeps its gold; all are round, so the corners stay clear.
TEST(SpriteTableTest, EngineSpritesAreRoundPicturesOfTheirSize) {
    // The coverage bounds tell the shapes apart without comparing pixels. A full disc covers about
    // 0.785 of its square, inside 0.75..0.82; the rounded rectangle must lose a little at its
    // corners, so it stays below 0.99.
    struct Row {
        const char* name;
        bool white;
        float minCoverage, maxCoverage;  // of the whole square
    } rows[] = {
        {"RoundedRect", true, 0.9f, 0.99f},
        {"Circle", true, 0.75f, 0.82f},  // pi / 4 of the square
        {"Ring", true, 0.2f, 0.6f},
        {"Coin", false, 0.75f, 0.82f},
    };
    SpriteTable table;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Sprite* sprite = table.Find(row.name);
        // Stops the test here, since the next lines dereference the sprite.
        ASSERT_NE(sprite, nullptr);
        render::Image image = sprite->Draw();
        ASSERT_EQ(image.width, sprite->size);
        ASSERT_EQ(image.height, sprite->size);
        double alpha = 0;
        bool allWhite = true;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                glm::u8vec4 c = image.At(x, y);
                // Alpha is summed as a fraction, so a half-clear edge pixel counts as about half a
                // pixel and smooth edges do not distort the coverage.
                alpha += c.a / 255.0;
                // Clear pixels count as well: a white shape must hold 255 in red, green and blue
                // even where its alpha is 0.
                allWhite = allWhite && c.r == 255 && c.g == 255 && c.b == 255;
            }
        }
        double coverage = alpha / (image.width * image.height);
        EXPECT_GT(coverage, row.minCoverage);
        EXPECT_LT(coverage, row.maxCoverage);
        EXPECT_EQ(allWhite, row.white);
        const int last = image.width - 1;
        for (glm::ivec2 corner : {glm::ivec2(0, 0), {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(image.At(corner.x, corner.y).a, 0) << corner.x << "," << corner.y;
    }
    render::Image ring = table.Find("Ring")->Draw();
    // The coverage range alone would also admit a small filled disc, so the hole is checked
    // separately.
    EXPECT_EQ(ring.At(ring.width / 2, ring.height / 2).a, 0) << "a ring is open in the middle";
}

class SpriteContentTest : public ::testing::Test {
protected:
    // The types are registered before any test loads a template that names them. The process id in
    // the folder name keeps test processes running at the same time out of each other's files.
    SpriteContentTest() {
        RegisterUiContentTypes();
        root = fs::temp_directory_path() / ("vellmark-sprites-" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    ~SpriteContentTest() override { fs::remove_all(root); }

    // Writes a one-object template, loads it and returns the Image of the new instance, or null
    // with the reasons in errors. The sprite value goes into the JSON as it is, so callers supply
    // the quotes themselves and can also pass something that is not a string, such as 2.
    Image* Load(const std::string& spriteValue, std::vector<content::Error>& errors) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the database reads it. Each call overwrites the previous file.
        std::ofstream(root / "icon.json")
            << R"({"kind": "template", "objects": [{"name": "Icon", "components": [
                {"type": "RectTransform"}, {"type": "Image", "sprite": )"
            << spriteValue << "}]}]}";
        // A new database for each call means that a template loaded from the earlier icon.json
        // cannot be served again.
        content::AssetDatabase db(root);
        auto tmpl = db.Load<content::Template>("icon.json", errors);
        if (!tmpl) return nullptr;
        return content::Instantiate(*tmpl)->GetComponent<Image>();
    }

    Runtime runtime;
    fs::path root;
};

TEST_F(SpriteContentTest, ContentNamesARegisteredSpriteOrNone) {
    for (const char* name : {"RoundedRect", "Coin", ""}) {
        std::vector<content::Error> errors;
        Image* image = Load("\"" + std::string(name) + "\"", errors);
        ASSERT_NE(image, nullptr) << name << ": " << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_EQ(image->sprite, name);
        Image* copy = content::Instantiate(*image->gameObject())->GetComponent<Image>();
        EXPECT_EQ(copy->sprite, name) << "copied through the file form";
    }
}

TEST_F(SpriteContentTest, AnUnknownSpriteIsAnErrorAtItsPlaceNamingTheKnownOnes) {
    // The expected text is only a part of the message. In the path, components/1 is the Image,
    // because RectTransform comes first at index 0. The lower-case coin row shows that names are
    // matched by case.
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {"\"Coins\"",
         "icon.json: /objects/0/components/1/sprite: no sprite 'Coins' (known: Circle, Coin, "
         "Ring, RoundedRect"},
        {"\"coin\"", "no sprite 'coin'"},
        {"2", "icon.json: /objects/0/components/1/sprite: expected a string"},
    };
    for (const Case& c : cases) {
        std::vector<content::Error> errors;
        EXPECT_EQ(Load(c.value, errors), nullptr) << c.value;
        // Must stop the test when there are no errors, because the next line reads errors[0].
        ASSERT_FALSE(errors.empty()) << c.value;
        EXPECT_NE(errors[0].ToString().find(c.expected), std::string::npos) << errors[0].ToString();
    }
}

}  // namespace
}  // namespace engine
