// content_check's playability check: content whose files all load but that the game cannot
// play is refused, each problem naming the file and the place in it. Each case is a small
// content folder written to a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "app/content_check/PlayableCheck.h"
#include "app/content_check/RegisterTypes.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

void RegisterTypesOnce() {
    // The static's initializer runs the registration on the first call only; the comma expression
    // just gives it a bool to store. Both test suites here call this, and they can run in one
    // process.
    static const bool registered = (RegisterContentTypes(), true);
    (void)registered;
}

const char* kInstaller =
    R"({"kind": "asset", "type": "ConfigInstaller", "levelConfig": {"asset": "levels/levels.json"}})";
const char* kTemplate = R"({"kind": "template", "objects": [{"name": "Board"}]})";
const char* kScene = R"({"kind": "scene", "objects": [{"name": "Board"}]})";

// `entries` is pasted between the brackets as it stands: "" makes an empty list, and a trailing ",
// null" makes a null entry.
std::string LevelList(const std::string& entries) {
    return R"({"kind": "asset", "type": "LevelConfig", "LevelSOList": [)" + entries + "]}";
}
std::string LevelData(const std::string& templatePath) {
    return R"({"kind": "asset", "type": "GameLevelData", "levelTemplate": {"asset": ")" +
           templatePath + R"("}})";
}

// A plank sliding `slides` whose front check, when `checks` is set, casts under that name.
std::string Plank(const std::string& slides, const std::string& checks) {
    // With `checks` empty the direction member is left out altogether, so the slide direction is
    // stated once, by the TileController.
    std::string checker = checks.empty() ? "" : R"(, "direction": ")" + checks + R"(")";
    // The nesting fixes the place named in the expected problem: Board is /objects/0, Plank its
    // /children/0, Checker the next /children/0, and the FrontChecker that one's /components/0.
    return R"({"kind": "template", "objects": [{"name": "Board", "children": [{"name": "Plank", )"
           R"("components": [{"type": "TileController", "moveDirection": ")" +
           slides +
           R"("}], "children": [{"name": "Checker", "components": [{"type": "FrontChecker")" +
           checker + "}]}]}]}]}";
}

// A playable folder: the installer, a list of one level, its data and its template.
Files Playable() {
    return {{"config/ConfigInstaller.json", kInstaller},
            {"levels/levels.json", LevelList(R"({"asset": "levels/data/L1.json"})")},
            {"levels/data/L1.json", LevelData("levels/L1.json")},
            {"levels/L1.json", kTemplate}};
}

// Works on its own copy, so calls can be nested to change several files. A path already in the set
// is overwritten, a new one is added.
Files With(Files files, const std::string& path, const std::string& text) {
    files[path] = text;
    return files;
}

// `name` also becomes part of the temporary folder's name and of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct PlayableCase {
    const char* name;
    Files files;
    const char* problem;  // "file: place: message" begins so; null when playable
};

// googletest finds this by overload and prints the case's name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const PlayableCase& c, std::ostream* out) {
    *out << c.name;
}

// Each refused case starts from Playable() and breaks one thing, so one problem is expected and
// not a chain of them. In the plank cases a tile sliding "Left" agrees with a checker marked
// "Right", and "Left" with "Left" is the contradiction: the two members name opposite sides when
// they match.
const PlayableCase kCases[] = {
    {"Playable", Playable(), nullptr},
    {"EmptyLevelList", With(Playable(), "levels/levels.json", LevelList("")),
     "levels/levels.json: /LevelSOList: the level list is empty"},
    {"NullEntry",
     With(Playable(), "levels/levels.json", LevelList(R"({"asset": "levels/data/L1.json"}, null)")),
     "levels/levels.json: /LevelSOList/1: the entry is null"},
    {"LevelDataThatDoesNotLoad",
     With(Playable(), "levels/data/L1.json", R"({"kind": "asset", "type": "GameLev)"),
     "levels/levels.json: /LevelSOList/0/asset: asset 'levels/data/L1.json' could not be loaded"},
    {"MissingLevelData",
     With(Playable(), "levels/levels.json", LevelList(R"({"asset": "levels/data/L2.json"})")),
     "levels/levels.json: /LevelSOList/0/asset: asset 'levels/data/L2.json' could not be loaded"},
    {"TemplateIsAScene",
     With(With(Playable(), "levels/data/L1.json", LevelData("levels/S.json")), "levels/S.json",
          kScene),
     "levels/data/L1.json: /levelTemplate: 'levels/S.json' cannot be played as a level"},
    {"TemplateIsTheLevelItself",
     With(Playable(), "levels/data/L1.json", LevelData("levels/data/L1.json")),
     "levels/data/L1.json: /levelTemplate: the level's template is the level itself"},
    {"InstallerWithoutItsLevelList",
     With(Playable(), "config/ConfigInstaller.json",
          R"({"kind": "asset", "type": "ConfigInstaller"})"),
     "config/ConfigInstaller.json: /levelConfig: the installer has no level list"},
    {"TileDirectionStatedOnce", With(Playable(), "levels/L1.json", Plank("Left", "")), nullptr},
    {"TileDirectionStatedTwice", With(Playable(), "levels/L1.json", Plank("Left", "Right")),
     nullptr},
    {"TileDirectionsThatDisagree", With(Playable(), "levels/L1.json", Plank("Left", "Left")),
     "levels/L1.json: /objects/0/children/0/children/0/components/0/direction: tile 'Plank' "
     "states its slide direction twice and they disagree"},
};

// Writes the case's files to a folder of its own before the test and deletes the folder
// afterwards. The types are registered once for the suite, before the first check loads content.
class PlayableCheckTest : public ::testing::TestWithParam<PlayableCase> {
protected:
    static void SetUpTestSuite() { RegisterTypesOnce(); }
    void SetUp() override {
        // The case name in the path keeps cases running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("vellmark-playable-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                GetParam().name);
        // Clears what a run that ended before TearDown may have left; a stale levels/S.json, say,
        // would otherwise sit beside the new files. A folder that does not exist is no error.
        fs::remove_all(root);
        for (const auto& [path, text] : GetParam().files) {
            // An ofstream does not create directories, so the parents come first. The temporary
            // stream closes at the end of its statement, which puts the text on disk before the
            // check reads it.
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_P(PlayableCheckTest, RefusesWhatTheGameCannotPlayNamingFileAndPlace) {
    const PlayableCase& c = GetParam();
    std::vector<engine::content::Error> problems = CheckPlayable(root);
    if (!c.problem) {
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list. The same holds for the shipped content below.
        EXPECT_TRUE(problems.empty()) << problems.front().ToString();
        return;
    }
    // ASSERT leaves the test here on any other count, so front() below has an element to return.
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a "begins with" test:
    // text after the expected part is free to change.
    EXPECT_EQ(problems.front().ToString().rfind(c.problem, 0), 0u) << problems.front().ToString();
}

// Names each test after its case, so a failure or a filter shows "NullEntry" instead of an index.
INSTANTIATE_TEST_SUITE_P(Folders, PlayableCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same check over the real content folder. It is outside the fixture, so it registers the
// types itself and still works when run alone.
TEST(PlayableCheckShippedTest, TheShippedContentCanBePlayed) {
    RegisterTypesOnce();
    std::vector<engine::content::Error> problems = CheckPlayable(GAME_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
}

}  // namespace
