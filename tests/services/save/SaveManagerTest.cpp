#include <gtest/gtest.h>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"

using Vellmark::SaveManager::SaveManager;
using Vellmark::SaveManager::Testing::TempDir;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() { SaveManager::UseStore(file); }
    // The store writes on its own thread: its last write must land before the folder goes.
    ~SaveManagerTest() override { SaveManager::Flush(); }
    TempDir dir;
    std::filesystem::path file = dir.Path() / "save.json";
};

TEST_F(SaveManagerTest, FreshStoreGivesEveryDefault) {
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0), 0);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 1), 1);
    EXPECT_TRUE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true));
    EXPECT_FALSE(SaveManager::HasKey(Keys::IS_NOT_FIRST_OPEN));
    EXPECT_FALSE(SaveManager::HasKey(Keys::CURRENT_LEVEL));  // reading never writes the default
}

TEST_F(SaveManagerTest, ValuesSurviveARestartAndIgnoreTheReadersDefault) {
    SaveManager::SaveValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 7);
    SaveManager::SaveValue(Keys::VIBRATION_ENABLED, false);
    SaveManager::SaveValue(std::string("gold"), 12.5f);
    SaveManager::UseStore(file);  // as a new run of the game would open it
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 0), 7);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 1), 7);
    EXPECT_FALSE(SaveManager::LoadValue(Keys::VIBRATION_ENABLED, true));
    EXPECT_FLOAT_EQ(SaveManager::LoadValue(std::string("gold"), 0.0f), 12.5f);
}

TEST_F(SaveManagerTest, KeysAreExactAndDeleteAllBringsDefaultsBack) {
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    EXPECT_TRUE(SaveManager::LoadValue(std::string("soundsenabled"), true));
    SaveManager::DeleteAll();
    EXPECT_TRUE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true));
    SaveManager::UseStore(file);
    EXPECT_FALSE(SaveManager::HasKey(Keys::SOUNDS_ENABLED));
}

TEST_F(SaveManagerTest, TypeMismatchReturnsTheDefaultWithAWarningInTheEngineLog) {
    engine::ScopedLogCapture log;
    SaveManager::SaveValue<int32_t>(Keys::INTER_LEVEL_NO, 3);
    EXPECT_FALSE(SaveManager::LoadValue(Keys::INTER_LEVEL_NO, false));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, Keys::INTER_LEVEL_NO));
}

}  // namespace

namespace {

// Tools and tests play levels on a scratch store: it starts empty, never touches the store it
// replaced, and its folder goes when another store takes over.
TEST_F(SaveManagerTest, AScratchStoreStartsEmptyLeavesTheOldOneAloneAndGoesWhenReplaced) {
    SaveManager::SaveValue<int32_t>(Keys::CURRENT_LEVEL, 5);
    SaveManager::UseScratchStore();
    std::filesystem::path scratch = SaveManager::Store().FilePath();
    EXPECT_NE(scratch.parent_path(), dir.Path());
    EXPECT_FALSE(SaveManager::HasKey(Keys::CURRENT_LEVEL));
    SaveManager::SaveValue<int32_t>(Keys::CURRENT_LEVEL, 9);
    SaveManager::Flush();
    EXPECT_TRUE(std::filesystem::exists(scratch));

    SaveManager::UseStore(file);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::CURRENT_LEVEL, 0), 5);
    EXPECT_FALSE(std::filesystem::exists(scratch.parent_path()));
}

}  // namespace
