// The save folder's watch, on real files: the browser build copies the folder to its storage
// when this says so, so a save it misses is progress lost on a reload.
#include "engine/platform/FolderWatch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "services/save/DurableFile.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("folder-watch-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Save(const std::string& name, const std::string& text) {
        return Vellmark::SaveManager::WriteFileAtomically(folder_ / name, text);
    }

    fs::path folder_;
};

// Back to back, faster than a coarse file clock ticks. (The browser's in-memory files number
// every new file afresh, so there a same-sized save is seen by its number; a disk may reuse
// numbers, so this runs with sizes that differ.)
TEST_F(FolderWatchTest, EveryDurableSaveIsSeenOnce) {
    ASSERT_EQ(Save("save.json", "{\"a\":1}"), "");
    FolderWatch watch(folder_);
    EXPECT_FALSE(watch.Changed());
    for (const char* text : {"{\"a\":12}", "{\"a\":123}", "{\"a\":1234}"}) {
        ASSERT_EQ(Save("save.json", text), "");
        EXPECT_TRUE(watch.Changed()) << text;
        EXPECT_FALSE(watch.Changed()) << "reported once";
    }
}

TEST_F(FolderWatchTest, FilesThatComeGoOrGrowAreChanges) {
    FolderWatch watch(folder_);
    EXPECT_FALSE(watch.Changed()) << "an empty folder stays empty";
    std::ofstream(folder_ / "analytics.jsonl") << "{}\n";
    EXPECT_TRUE(watch.Changed());
    std::ofstream(folder_ / "analytics.jsonl", std::ios::app) << "{}\n";
    EXPECT_TRUE(watch.Changed());
    fs::remove(folder_ / "analytics.jsonl");
    EXPECT_TRUE(watch.Changed());
    fs::create_directory(folder_ / "sub");
    EXPECT_FALSE(watch.Changed()) << "folders are not files";
}

TEST(FolderWatchMissingTest, AMissingFolderReadsAsEmptyUntilItHasFiles) {
    fs::path folder = fs::temp_directory_path() /
                      ("folder-watch-missing-" + std::to_string(std::random_device{}()));
    FolderWatch watch(folder);
    EXPECT_FALSE(watch.Changed());
    fs::create_directories(folder);
    std::ofstream(folder / "save.json") << "{}";
    EXPECT_TRUE(watch.Changed());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine::platform
