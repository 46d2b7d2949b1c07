// Deferred asset references: reading the file that names one reads nothing it names, checks
// the named path (a configuration asset also that the file is there), and the asset loads
// through the database it is asked from, once (until the database lets it go); and the
// database a runtime plays from.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/content/SceneFiles.h"
#include "engine/content/Snapshot.h"
#include "engine/core/Runtime.h"
#include "tests/engine/content/TestTypes.h"

using namespace engine;
using namespace engine::content;
using contenttest::Settings;
using contenttest::TempContent;
using contenttest::Tile;

namespace {

// The smallest template these tests need: one object, whose name shows that the right file was
// read.
const char* kLevel = R"({"kind": "template", "objects": [{"name": "Level"}]})";

class AssetRefTest : public ::testing::Test {
protected:
    // Comes before any load, since the JSON that LoadSettings writes names its type as Settings
    // and the type must be known by then.
    AssetRefTest() { contenttest::RegisterContentTestTypes(); }
    std::shared_ptr<Settings> LoadSettings(const std::string& later) {
        // The argument is pasted in as raw JSON, so the caller supplies the braces or quotes, and
        // the text null becomes a JSON null.
        files.Write("config/List.json",
                    R"({"kind": "asset", "type": "Settings", "laterTemplate": )" + later + "}");
        return db.Load<Settings>("config/List.json", errors);
    }
    // The order of these members matters: files provides the folder that db is built on, and being
    // declared first it also outlives db.
    TempContent files;
    AssetDatabase db{files.root()};
    std::vector<Error> errors;
};

TEST_F(AssetRefTest, TheNamedFileIsReadOnlyWhenLoadedAndThenOnce) {
    files.Write("levels/A.json", kLevel);
    auto settings = LoadSettings(R"({"asset": "levels/./A.json"})");
    ASSERT_TRUE(settings) << JoinErrors(errors);
    // The path is normalised as it is read: the ./ step is gone, so different spellings of one
    // file come to the same path.
    EXPECT_EQ(settings->laterTemplate.path(), "levels/A.json");
    EXPECT_EQ(db.fileReads(), 1u) << "the list alone";
    EXPECT_FALSE(settings->laterTemplate.IsLoaded(db));

    auto level = settings->laterTemplate.Load(db, errors);
    ASSERT_TRUE(level) << JoinErrors(errors);
    EXPECT_TRUE(settings->laterTemplate.IsLoaded(db));
    EXPECT_EQ(level, settings->laterTemplate.Load(db, errors)) << "one path, one object";
    // Two loads but only one more read: the list, then the level. The second load got the object
    // the database already held.
    EXPECT_EQ(db.fileReads(), 2u);
    EXPECT_EQ(level->nodes.at(0).name, "Level");

    // Release drops the database's own hold, while level still shares the template. With the old
    // object alive, a new one cannot have its address, which makes the comparison below reliable.
    db.Release("levels/A.json");
    EXPECT_FALSE(settings->laterTemplate.IsLoaded(db));
    EXPECT_EQ(level->nodes.at(0).name, "Level") << "the holder keeps it";
    auto again = settings->laterTemplate.Load(db, errors);
    EXPECT_NE(again, level) << "read afresh";
    EXPECT_EQ(db.fileReads(), 3u);
}

TEST_F(AssetRefTest, NullIsAnEmptyReference) {
    auto settings = LoadSettings("null");
    ASSERT_TRUE(settings) << JoinErrors(errors);
    EXPECT_FALSE(settings->laterTemplate);
    // A null result is not a failure by itself: an empty reference adds no error, so a caller
    // tells the two apart by looking at errors.
    EXPECT_EQ(settings->laterTemplate.Load(db, errors), nullptr);
    EXPECT_TRUE(errors.empty());
}

// place is the path to the faulty value inside the JSON file, starting from its root.
struct BadRef {
    const char* name;
    const char* value;
    const char* place;
    const char* message;  // a part of it
};

void PrintTo(const BadRef& c, std::ostream* out) {
    *out << c.name;
}

class BadRefTest : public AssetRefTest, public ::testing::WithParamInterface<BadRef> {};

// The list does not load, and says where and why.
TEST_P(BadRefTest, TheListNamingItDoesNotLoad) {
    EXPECT_FALSE(LoadSettings(GetParam().value));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "config/List.json");
    EXPECT_EQ(errors[0].place, GetParam().place);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos)
        << errors[0].ToString();
}

// The place goes as deep as the fault: an object of the right shape with a bad path is reported at
// its asset member, a value of the wrong shape at laterTemplate itself. ExtraKey and APlainString
// name a file that is not written here, yet the message is about their shape.
INSTANTIATE_TEST_SUITE_P(
    Values, BadRefTest,
    ::testing::Values(
        BadRef{"Missing", R"({"asset": "levels/Gone.json"})", "/laterTemplate/asset",
               "'levels/Gone.json' is not a file of the content folder"},
        BadRef{"AFolder", R"({"asset": "config"})", "/laterTemplate/asset",
               "is not a file of the content folder"},
        BadRef{"OutsideTheFolder", R"({"asset": "../A.json"})", "/laterTemplate/asset",
               "not a path inside the content folder"},
        BadRef{"NotAString", R"({"asset": 3})", "/laterTemplate", "expected an asset"},
        BadRef{"ExtraKey", R"({"asset": "levels/A.json", "id": 1})", "/laterTemplate",
               "expected an asset"},
        BadRef{"APlainString", R"("levels/A.json")", "/laterTemplate", "expected an asset"}),
    [](const auto& info) { return info.param.name; });

// What the named file holds is its own affair until it is loaded: then it says so, once.
TEST_F(AssetRefTest, ABrokenOrMistypedFileIsReportedWhenLoaded) {
    // The JSON breaks off in mid-object, but the file exists, which is all that loading the list
    // asks of it.
    files.Write("levels/A.json", R"({"kind": "template", "objects": [{"name": )");
    auto settings = LoadSettings(R"({"asset": "levels/A.json"})");
    ASSERT_TRUE(settings) << JoinErrors(errors);
    EXPECT_EQ(settings->laterTemplate.Load(db, errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "levels/A.json");

    errors.clear();
    EXPECT_EQ(settings->laterTemplate.Load(db, errors), nullptr);
    EXPECT_TRUE(errors.empty()) << "reported once";

    // This file is sound and already loaded, as a Settings; asking for it as a Template must fail
    // instead of handing out an object of the wrong type.
    AssetRef<Template> settingsFile("config/List.json");
    EXPECT_EQ(settingsFile.Load(db, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("is a Settings, not a"), std::string::npos)
        << errors[0].ToString();
}

// In a scene the path is checked, not the file; the reference is saved back as it was read.
TEST_F(AssetRefTest, ASceneKeepsThePathAndSavesItBack) {
    Runtime runtime;
    files.Write("scenes/S.json",
                R"({"kind": "scene", "objects": [{"name": "A", "components": [)"
                R"({"type": "Tile", "laterSettings": {"asset": "config/Later.json"}}]}]})");
    // config/Later.json is not written anywhere in this test, so the load succeeding shows that a
    // missing file is no error in a scene, as it would be in the list.
    ASSERT_TRUE(LoadSceneFile(db, "scenes/S.json", errors)) << JoinErrors(errors);
    Tile* tile = runtime.scenes().FindObjectOfType<Tile>();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->laterSettings.path(), "config/Later.json");
    Json saved = SaveScene(runtime.scenes().GetActiveScene(), errors);
    EXPECT_EQ(saved["objects"][0]["components"][0]["laterSettings"],
              Json({{"asset", "config/Later.json"}}));

    // An absolute path leads out of the content folder just as ../ does, and that is an error for
    // a scene as well.
    files.Write("scenes/Out.json",
                R"({"kind": "scene", "objects": [{"name": "A", "components": [)"
                R"({"type": "Tile", "laterSettings": {"asset": "/etc/passwd"}}]}]})");
    errors.clear();
    EXPECT_FALSE(LoadSceneFile(db, "scenes/Out.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "scenes/Out.json");
    EXPECT_NE(errors[0].message.find("not a path inside the content folder"), std::string::npos);
}

TEST(RuntimeAssetsTest, TheAttachedDatabaseUntilItsOwnerDetachesIt) {
    Runtime runtime;
    EXPECT_EQ(RuntimeAssets::Of(runtime), nullptr);
    // Only the addresses of these two are compared; nothing is loaded from them.
    AssetDatabase first("a"), second("b");
    RuntimeAssets::Attach(runtime, first);
    EXPECT_EQ(RuntimeAssets::Of(runtime), &first);
    RuntimeAssets::Attach(runtime, second);
    // A detach counts only for the database now attached, so an owner that goes late cannot remove
    // its successor.
    RuntimeAssets::Detach(runtime, first);
    EXPECT_EQ(RuntimeAssets::Of(runtime), &second) << "the first no longer owns the slot";
    RuntimeAssets::Detach(runtime, second);
    EXPECT_EQ(RuntimeAssets::Of(runtime), nullptr);
    Runtime other;
    EXPECT_EQ(RuntimeAssets::Of(other), nullptr) << "per runtime";
}

}  // namespace
