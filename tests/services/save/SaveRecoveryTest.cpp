#include <gtest/gtest.h>

#include <memory>

#include "services/save/SaveStore.h"
#include "tests/services/save/LogCapture.h"
#include "tests/services/save/TempDir.h"

namespace Vellmark::SaveManager {
namespace {

using Testing::LogCapture;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

class SaveRecoveryTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_ / "save.json"; }
    std::filesystem::path Backup() const { return dir_ / "save.json.bak"; }

    std::unique_ptr<SaveStore> Open() { return std::make_unique<SaveStore>(File(), log_.Sink()); }

    // Two runs of the game: the second one's open leaves {level 7, sound off} as the last good
    // copy, then that run moves on to level 8.
    void PlayTwoRuns() {
        {
            auto store = Open();
            store->Save("currentLevel", 7);
            store->Save("SoundsEnabled", false);
        }
        Open()->Save("currentLevel", 8);
        log_.Clear();
    }

    TempDir dir_;
    LogCapture log_;
};

struct DamageCase {
    const char* name;
    std::string bytes;
};

const DamageCase DAMAGE_CASES[] = {
    {"Garbage", std::string("\x00\xff\x13garbage\x00", 11)},
    {"Empty", ""},
    {"Truncated", "{\n  \"values\": {\n    \"currentLevel\": {\n      \"int\": 3"},
    {"TopLevelArray", "[1, 2, 3]"},
    {"NoValues", "{\"version\": 1}"},
    {"ValuesNotAnObject", "{\"version\": 1, \"values\": [1]}"},
    {"NoVersion", "{\"values\": {}}"},
    {"FutureVersion", "{\"version\": 2, \"values\": {}}"},
    {"UnknownType", "{\"version\": 1, \"values\": {\"a\": {\"long\": 3}}}"},
    {"TwoTypes", "{\"version\": 1, \"values\": {\"a\": {\"int\": 3, \"bool\": true}}}"},
    {"BareValue", "{\"version\": 1, \"values\": {\"a\": 3}}"},
    {"BoolAsNumber", "{\"version\": 1, \"values\": {\"a\": {\"bool\": 1}}}"},
    {"IntTooLarge", "{\"version\": 1, \"values\": {\"a\": {\"int\": 2147483648}}}"},
    {"IntWithFraction", "{\"version\": 1, \"values\": {\"a\": {\"int\": 1.5}}}"},
    {"FloatOutOfRange", "{\"version\": 1, \"values\": {\"a\": {\"float\": 1e39}}}"},
    {"FloatWord", "{\"version\": 1, \"values\": {\"a\": {\"float\": \"lots\"}}}"},
    {"StringAsNumber", "{\"version\": 1, \"values\": {\"a\": {\"string\": 5}}}"},
};

class DamagedStoreTest : public SaveRecoveryTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndDefaultsAreServed) {
    WriteBytes(File(), GetParam().bytes);
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_FALSE(store->HasKey("a"));
    std::filesystem::path aside = dir_ / "save.json.damaged-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadBytes(aside), GetParam().bytes);
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged", aside.string()}))
        << log_.All();
    EXPECT_TRUE(log_.Has(LogLevel::Error, {"no last good copy", "default"})) << log_.All();

    // The run goes on with a working store.
    EXPECT_TRUE(store->Save("currentLevel", 2));
    log_.Clear();
    EXPECT_EQ(Open()->Load<std::int32_t>("currentLevel", 0), 2);
    EXPECT_EQ(log_.All(), "");
}

TEST_P(DamagedStoreTest, IsRestoredFromTheLastGoodCopy) {
    PlayTwoRuns();
    WriteBytes(File(), GetParam().bytes);
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_FALSE(store->Load<bool>("SoundsEnabled", true));
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), GetParam().bytes);
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged"})) << log_.All();
    EXPECT_TRUE(log_.Has(LogLevel::Warning, {"restored", Backup().string()})) << log_.All();

    // The restored store is a real file again: the next run opens it without complaint.
    store.reset();
    log_.Clear();
    EXPECT_EQ(Open()->Load<std::int32_t>("currentLevel", 0), 7);
    EXPECT_EQ(log_.All(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecoveryTest, AStoreThatCannotBeReadIsMovedAsideToo) {
    std::filesystem::create_directory(File());  // opens, but every read fails
    auto store = Open();
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "save.json.damaged-1"));
    EXPECT_TRUE(log_.Has(LogLevel::Error, {File().string(), "damaged", "cannot read"}))
        << log_.All();
    EXPECT_TRUE(store->Save("currentLevel", 1));
}

TEST_F(SaveRecoveryTest, EarlierDamagedCopiesAreNeverReplaced) {
    WriteBytes(File(), "first");
    Open();
    WriteBytes(File(), "second");
    Open();
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), "first");
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-2"), "second");
}

TEST_F(SaveRecoveryTest, DamagedLastGoodCopyIsMovedAsideAndDefaultsAreServed) {
    PlayTwoRuns();
    WriteBytes(File(), "{");
    WriteBytes(Backup(), "[]");
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 0);
    EXPECT_EQ(ReadBytes(dir_ / "save.json.damaged-1"), "{");
    EXPECT_EQ(ReadBytes(dir_ / "save.json.bak.damaged-1"), "[]");
    EXPECT_TRUE(log_.Has(LogLevel::Error, {Backup().string(), "damaged too", "default"}))
        << log_.All();
}

TEST_F(SaveRecoveryTest, LastGoodCopyIsTheStoreAsLastOpened) {
    Open()->Save("currentLevel", 1);
    EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing good was opened yet
    std::string afterRunOne = ReadBytes(File());

    auto store = Open();
    store->Save("currentLevel", 2);
    EXPECT_EQ(ReadBytes(Backup()), afterRunOne);
    std::string afterRunTwo = ReadBytes(File());
    store.reset();

    Open();
    EXPECT_EQ(ReadBytes(Backup()), afterRunTwo);
}

// A crash between writing the temporary file and renaming it leaves the temporary behind; it
// may hold a complete newer store or half of one, and must count for nothing either way.
TEST_F(SaveRecoveryTest, LeftoverTemporaryFilesAreRemovedAndIgnored) {
    Open()->Save("currentLevel", 3);
    WriteBytes(dir_ / "save.json.tmp",
               "{\"version\": 1, \"values\": {\"currentLevel\": {\"int\": 9}}}");
    WriteBytes(dir_ / "save.json.bak.tmp", "{\"vers");
    auto store = Open();

    EXPECT_EQ(store->Load<std::int32_t>("currentLevel", 0), 3);
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));
    EXPECT_EQ(log_.All(), "");
}

TEST_F(SaveRecoveryTest, LeftoverTemporaryFileAloneIsNotTakenForTheStore) {
    WriteBytes(dir_ / "save.json.tmp",
               "{\"version\": 1, \"values\": {\"currentLevel\": {\"int\": 9}}}");
    auto store = Open();

    EXPECT_FALSE(store->HasKey("currentLevel"));
    EXPECT_TRUE(dir_.Names().empty());
    EXPECT_EQ(log_.All(), "");
}

}  // namespace
}  // namespace Vellmark::SaveManager
