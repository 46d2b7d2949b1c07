#include <gtest/gtest.h>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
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
    // The same key is read with defaults 0 and 1, so a stored value of 7 cannot be confused with
    // either.
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 0), 7);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::PLAYED_LEVEL_COUNT, 1), 7);
    EXPECT_FALSE(SaveManager::LoadValue(Keys::VIBRATION_ENABLED, true));
    EXPECT_FLOAT_EQ(SaveManager::LoadValue(std::string("gold"), 0.0f), 12.5f);
}

TEST_F(SaveManagerTest, KeysAreExactAndDeleteAllBringsDefaultsBack) {
    SaveManager::SaveValue(Keys::SOUNDS_ENABLED, false);
    // SOUNDS_ENABLED now holds false, so a lookup that took this spelling for the same key would
    // return false instead of the default.
    EXPECT_TRUE(SaveManager::LoadValue(std::string("soundsenabled"), true));
    SaveManager::DeleteAll();
    EXPECT_TRUE(SaveManager::LoadValue(Keys::SOUNDS_ENABLED, true));
    // Reopening the file shows that the deletion reached the disk and not just memory.
    SaveManager::UseStore(file);
    EXPECT_FALSE(SaveManager::HasKey(Keys::SOUNDS_ENABLED));
}

TEST_F(SaveManagerTest, TypeMismatchReturnsTheDefaultWithAWarningInTheEngineLog) {
    engine::ScopedLogCapture log;
    SaveManager::SaveValue<int32_t>(Keys::INTER_LEVEL_NO, 3);
    // A 3 converted to bool would be true, so false shows that the default was returned and no
    // conversion took place.
    EXPECT_FALSE(SaveManager::LoadValue(Keys::INTER_LEVEL_NO, false));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, Keys::INTER_LEVEL_NO));
}

}  // namespace

namespace {

// Tools and tests play levels on a scratch store: it starts empty, never touches the store it
// replaced, and its folder goes when another store takes over.
TEST_F(SaveManagerTest, AScratchStoreStartsEmptyLeavesTheOldOneAloneAndGoesWhenReplaced) {
    SaveManager::SaveValue<int32_t>(Keys::CURRENT_LEVEL, 5);
    // On the writer thread: its last write must land before its folder goes.
    SaveManager::UseScratchStore(Vellmark::SaveManager::SaveWrites::Background);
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

namespace {

using Vellmark::SaveManager::DecodeStore;

// The level manager's part at quit, as the game scene wires it.
class StoredLevel final : public engine::Behaviour, public Vellmark::SaveManager::ILevelProgress {
public:
    void LoadValues() override {}
    void SaveValues() override { SaveManager::SaveValue(Keys::CURRENT_LEVEL, level); }
    int32_t level = 0;
};

// What a killed game would find now, without waiting for the store's writer.
int32_t LevelOnDisk(const std::filesystem::path& file) {
    auto decoded = DecodeStore(Vellmark::SaveManager::Testing::ReadBytes(file));
    auto it = decoded.values.find(Keys::CURRENT_LEVEL);
    return it == decoded.values.end() ? 0 : std::get<int32_t>(it->second);
}

// The writes of the last moments land before the game goes on: at quit the progress is
// stored and on disk when the quit returns, and a game scene that ends flushes what it saved.
class SaveManagerEndTest : public SaveManagerTest {
protected:
    SaveManagerEndTest() {
        SaveManager::UseStore(file, Vellmark::SaveManager::SaveWrites::Background);
        engine::GameObject* object = engine::GameObject::Create("Save Manager");
        manager = object->AddComponent<SaveManager>();
        progress = object->AddComponent<StoredLevel>();
        manager->levelManager = progress;
    }
    engine::Runtime runtime;
    SaveManager* manager = nullptr;
    StoredLevel* progress = nullptr;
};

TEST_F(SaveManagerEndTest, TheProgressIsOnDiskWhenTheQuitReturns) {
    progress->level = 12;
    runtime.Quit();
    EXPECT_EQ(LevelOnDisk(file), 12);
}

TEST_F(SaveManagerEndTest, TheEndOfTheGameSceneFlushesItsLastSave) {
    runtime.Step(1.0f / 60);
    SaveManager::SaveValue(Keys::CURRENT_LEVEL, int32_t{5});
    engine::Destroy(manager->gameObject());
    runtime.Step(1.0f / 60);
    EXPECT_EQ(LevelOnDisk(file), 5);
}

}  // namespace
