// The level generator: the same seed makes the same level, every level it hands out is
// proven (clears, no fault, won by the autoplay), and it keeps to what it was asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "levelkit/BoardLayout.h"
#include "levelkit/ProvenLevel.h"
#include "levelkit/ScratchContent.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the value built in, so the same test binary can run against
// another content tree. A variable that is set but empty still counts as set, since the fallback
// is taken on null alone.
fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// Relative to the scratch root, which is where the parameterised test below reads the written file
// back from.
constexpr const char* kPath = "levels/Generated.json";

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameContentTypes(); }

    // A failed generation is recorded with its reason but does not end the test: ASSERT_TRUE
    // cannot be used in a function that returns a value. The caller then gets a default
    // ProvenLevel, so checks after a failure may report further errors that follow from the first.
    ProvenLevel Generate(const GeneratorParams& params) {
        std::string why;
        std::optional<ProvenLevel> level =
            GenerateProvenLevel(params, scratch.root(), kPath, "Generated", 50, why);
        EXPECT_TRUE(level) << why;
        return level.value_or(ProvenLevel{});
    }

    // Declared before the scratch content, so it exists while that is set up and is destroyed
    // after it.
    engine::ScopedLogCapture quiet;
    ScratchContent scratch{ShippedContent()};
};

// Between the calls nothing but the seed changes, so a different text can come from nothing else.
// The calls share one scratch folder and one path, so the second also shows that a level file left
// from an earlier run does not alter the result.
TEST_F(GeneratorTest, TheSameSeedMakesTheSameLevelAndAnotherSeedAnother) {
    GeneratorParams params;
    params.tiles = 10;
    params.seed = 7;
    std::string first = Generate(params).text;
    EXPECT_EQ(Generate(params).text, first);
    params.seed = 8;
    EXPECT_NE(Generate(params).text, first);
}

// The file carries the parameters it was made from, and they read back the same.
TEST_F(GeneratorTest, TheLevelFileCarriesItsParameters) {
    GeneratorParams params;
    params.tiles = 6;
    params.lengths = {2, 5};
    params.directions = {"Up"};
    params.seed = 3;
    nlohmann::json doc = nlohmann::json::parse(Generate(params).text);
    std::string error;
    GeneratorParams back = GeneratorParams::FromJson(doc["comment"]["params"], error);
    EXPECT_EQ(error, "");
    // Comparing the two JSON forms covers whatever ToJson writes, including the parameters left at
    // their defaults here.
    EXPECT_EQ(back.ToJson(), params.ToJson());
    EXPECT_EQ(doc["comment"]["generator"], "level_gen");
}

// What the test needs of one plank: its layer counted from 0, its length as the digit in its
// template's name, and its slide direction as the generator's parameters spell it.
struct Shape {
    int layer;
    int length;
    std::string direction;
};

// Each plank of the file as the level checker's game objects would see it.
std::vector<Shape> PlanksOf(const std::string& text) {
    std::vector<Shape> planks;
    nlohmann::json doc = nlohmann::json::parse(text);
    // Starts at -1 because it is raised before use: the first child that has children of its own
    // becomes layer 0.
    int layer = -1;
    for (const auto& child : doc["objects"][0]["children"]) {
        // A child without children is not a layer and must not raise the count, or the planks'
        // layer numbers would come out too high.
        if (!child.contains("children")) continue;
        ++layer;
        for (const auto& piece : child["children"]) {
            std::string instance = piece["instance"];
            if (instance.find("Plank") == std::string::npos) continue;
            // Direction is read from which keys are present, not from their values. Neither key
            // means Right, overrides alone Left, rotation alone Up, and both together Down.
            bool vertical = piece.contains("rotation");
            bool back = piece.contains("overrides");
            // The prefix is 15 characters long, so in "templates/Plank5.json" the character at
            // index 15 is '5' and the length is 5. One digit is enough because plank lengths above
            // 6 are refused.
            planks.push_back({layer, instance[std::string("templates/Plank").size()] - '0',
                              vertical ? (back ? "Down" : "Up") : (back ? "Left" : "Right")});
        }
    }
    return planks;
}

struct ParamsCase {
    const char* name;
    GeneratorParams params;
};

// GoogleTest finds this by the argument's type and uses it to show the case by name in its output.
// It has to stay in the same namespace as the type.
void PrintTo(const ParamsCase& c, std::ostream* out) {
    *out << c.name;
}

// Fills the parameters by position, so the table below stays at a line or two a case. Several
// neighbouring arguments are plain ints, and swapping them would still compile.
GeneratorParams Params(int tiles, int layers, std::vector<int> lengths, int screwsMin,
                       int screwsMax, std::vector<std::string> directions, int chain,
                       uint32_t seed) {
    GeneratorParams p;
    p.tiles = tiles;
    p.layers = layers;
    p.lengths = std::move(lengths);
    p.screwsMin = screwsMin;
    p.screwsMax = screwsMax;
    p.directions = std::move(directions);
    p.chainDepth = chain;
    p.seed = seed;
    return p;
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. A chain of 0 leaves the chain length unchecked.
const ParamsCase kCases[] = {
    {"OneLayerSidewaysOnly", Params(5, 1, {2, 3}, 1, 2, {"Left", "Right"}, 0, 11)},
    {"TwoLayersUpAndDown", Params(8, 2, {2, 3, 4}, 1, 2, {"Up", "Down"}, 0, 12)},
    {"ThreeLayersEveryWay",
     Params(18, 3, {2, 3, 4, 5}, 1, 3, {"Left", "Right", "Up", "Down"}, 0, 13)},
    {"LongPlanksThreeScrews", Params(6, 2, {5, 6}, 3, 3, {"Right"}, 0, 14)},
    {"ADeepChain", Params(10, 2, {2, 3}, 1, 1, {"Left", "Right", "Up", "Down"}, 4, 15)},
};

// TEST_P needs a fixture built on TestWithParam, so the set-up of GeneratorTest is repeated here.
// Each case gets its own scratch content.
class GeneratorParamsTest : public ::testing::TestWithParam<ParamsCase> {
protected:
    void SetUp() override { RegisterGameContentTypes(); }
    engine::ScopedLogCapture quiet;
    ScratchContent scratch{ShippedContent()};
};

TEST_P(GeneratorParamsTest, MakesAProvenLevelOfTheShapeAskedFor) {
    const GeneratorParams& params = GetParam().params;
    std::string why;
    std::optional<ProvenLevel> level =
        GenerateProvenLevel(params, scratch.root(), kPath, "Generated", 100, why);
    // Must stop the test here, as the lines below dereference the level.
    ASSERT_TRUE(level) << why;
    // Proven: the checker's analysis finds nothing wrong and the autoplay wins it.
    EXPECT_EQ(ShipProblem(level->report), "") << FormatReport(level->report);
    EXPECT_TRUE(level->play.won) << level->play.failure;
    EXPECT_EQ(level->play.completions, 1);
    // And the file really is that board: the checker reads it again the same way.
    std::string onDisk;
    std::ifstream in(scratch.root() / kPath);
    onDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, level->text);

    EXPECT_EQ(level->report.tiles, params.tiles);
    // Gathers the layers that hold at least one plank. With each index below params.layers and the
    // number of different ones equal to it, no layer can be empty: three layers have to give
    // exactly 0, 1 and 2.
    std::set<int> layers;
    for (const Shape& plank : PlanksOf(level->text)) {
        layers.insert(plank.layer);
        EXPECT_LT(plank.layer, params.layers);
        EXPECT_NE(std::find(params.lengths.begin(), params.lengths.end(), plank.length),
                  params.lengths.end())
            << "length " << plank.length;
        EXPECT_NE(std::find(params.directions.begin(), params.directions.end(), plank.direction),
                  params.directions.end())
            << plank.direction;
    }
    EXPECT_EQ(static_cast<int>(layers.size()), params.layers);
    // The bounds are per tile, summed over the board: 18 tiles with 1 to 3 screws allow 18 to 54,
    // while 6 tiles with 3 to 3 allow exactly 18.
    EXPECT_GE(level->report.screws, params.tiles * params.screwsMin);
    EXPECT_LE(level->report.screws, params.tiles * params.screwsMax);
    // The chain may miss its goal by one step either way, so a depth of 4 accepts 3, 4 or 5.
    if (params.chainDepth > 0) {
        EXPECT_NEAR(level->report.longestChain, params.chainDepth, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GeneratorParamsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* json;
    const char* problem;  // a part of the error
};

// Each entry breaks one rule and leaves the other parameters out. In the lengths 2 and 7 the first
// is valid, so checking the first entry alone would not be enough.
const BadCase kBad[] = {
    {"FourLayers", R"({"layers": 4})", "layers must lie in 1 to 3"},
    {"APlankOfSeven", R"({"lengths": [2, 7]})", "plank lengths must lie in 2 to 6"},
    {"MoreLeastThanMost", R"({"screwsMin": 3, "screwsMax": 2})", "the least first"},
    {"ASidewaysTypo", R"({"directions": ["left"]})", "unknown slide direction 'left'"},
    {"AnUnknownKey", R"({"tile": 3})", "unknown generator parameter 'tile'"},
    {"AStringForANumber", R"({"tiles": "many"})", "wrong type"},
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class GeneratorBadParamsTest : public ::testing::TestWithParam<BadCase> {};

// The returned parameters are ignored, since the refusal is told through the error string. Even a
// value of the wrong type has to arrive that way: an exception leaving FromJson would fail the
// test.
TEST_P(GeneratorBadParamsTest, IsRefusedWithTheReason) {
    std::string error;
    GeneratorParams::FromJson(nlohmann::json::parse(GetParam().json), error);
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Params, GeneratorBadParamsTest, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
