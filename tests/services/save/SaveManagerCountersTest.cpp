/*
 * Checks that the play counters and time milestones kept as fields of SaveManager reach the store
 * only through their own save calls. Tests set fields on the shared manager, call a save method,
 * then usually reopen the same file and read the keys back through the static load functions, so
 * that the result comes from disk. The fixture gives every test its own temporary folder and
 * store. The milestone test runs once for each entry of kMinutes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "services/save/SaveManager.h"
#include "tests/services/save/TempDir.h"

using Vellmark::SaveManager::SaveManager;
using Vellmark::SaveManager::Testing::TempDir;

namespace {

// Each entry needs a case in Flag below, because the tests dereference its result without checking
// for null.
const std::vector<int> kMinutes = {5, 10, 15, 20, 25, 30, 40, 50};

class SaveManagerCountersTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the file path is ready and the manager has
    // already been fetched when the store is switched.
    SaveManagerCountersTest() { SaveManager::UseStore(file); }

    // Reads back as a new run of the game would.
    static void Reopen(const std::filesystem::path& at) { SaveManager::UseStore(at); }

    static std::string MilestoneKey(int minutes) {
        // For 5 minutes the key is the shared prefix followed by "5".
        return std::string(Keys::TIME_SPENT_EVENT_SAVE_KEY) + std::to_string(minutes);
    }

    // Returns a pointer so that one lookup serves both for reading a flag and for setting it.
    static bool* Flag(SaveManager& manager, int minutes) {
        switch (minutes) {
            case 5:
                return &manager.timeSpentEventSentMin5;
            case 10:
                return &manager.timeSpentEventSentMin10;
            case 15:
                return &manager.timeSpentEventSentMin15;
            case 20:
                return &manager.timeSpentEventSentMin20;
            case 25:
                return &manager.timeSpentEventSentMin25;
            case 30:
                return &manager.timeSpentEventSentMin30;
            case 40:
                return &manager.timeSpentEventSentMin40;
            case 50:
                return &manager.timeSpentEventSentMin50;
        }
        return nullptr;
    }

    TempDir dir;
    // Built from dir, so it must be declared after it.
    std::filesystem::path file = dir.Path() / "save.json";
    engine::Runtime runtime;
    SaveManager& manager = SaveManager::I();
};

TEST_F(SaveManagerCountersTest, CountersStartAtZeroAndSaveNothingUntilAsked) {
    EXPECT_EQ(manager.watchedInterCount, 0);
    EXPECT_EQ(manager.watchedRewardedCount, 0);
    EXPECT_EQ(manager.lifeTimeElapsedTime, 0.0f);
    for (int minutes : kMinutes)
        EXPECT_FALSE(*Flag(manager, minutes)) << minutes;
    // Running one frame of a sixtieth of a second shows that a frame step does not write the
    // counters by itself.
    runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(SaveManager::HasKey(Keys::WATCHED_INTER_COUNT_SAVE_KEY));
    EXPECT_FALSE(SaveManager::HasKey(MilestoneKey(5)));
}

// Each value lands under its own key with its own type, and only that save writes it.
TEST_F(SaveManagerCountersTest, EachCounterSaveWritesItsKeyWithItsType) {
    // The capture has to start before the saves and loads whose warnings are counted further down.
    engine::ScopedLogCapture log;
    manager.watchedInterCount = 7;
    manager.watchedRewardedCount = 12;
    manager.lifeTimeElapsedTime = 93.5f;

    manager.SaveWatchedInterCount();
    // After each save the next counter's key must still be absent, although its field is already
    // set in memory. A save that wrote several counters at once would fail here.
    EXPECT_FALSE(SaveManager::HasKey(Keys::WATCHED_REWARDED_COUNT_SAVE_KEY));
    manager.SaveWatchedRewardedCount();
    EXPECT_FALSE(SaveManager::HasKey(Keys::LIFE_TIME_ELAPSED_TIME_SAVE_KEY));
    manager.SaveLifeTimeElapsedTime();

    Reopen(file);
    // The default of -1 differs from the saved numbers, so a missing key or a wrong stored type
    // cannot pass for a correct read.
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::WATCHED_INTER_COUNT_SAVE_KEY, -1), 7);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::WATCHED_REWARDED_COUNT_SAVE_KEY, -1), 12);
    EXPECT_FLOAT_EQ(SaveManager::LoadValue(Keys::LIFE_TIME_ELAPSED_TIME_SAVE_KEY, -1.0f), 93.5f);
    // This count must come before the mismatched reads below, since reading a key under another
    // type logs a warning.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);  // no read under another type

    // Read as another type, a value gives the default: the stored types are int and float.
    EXPECT_FLOAT_EQ(SaveManager::LoadValue(Keys::WATCHED_INTER_COUNT_SAVE_KEY, -1.0f), -1.0f);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::LIFE_TIME_ELAPSED_TIME_SAVE_KEY, -1), -1);
}

TEST_F(SaveManagerCountersTest, ASaveWritesTheCurrentValueOverTheLastOne) {
    // Two different values are saved to one key; reading 4 after the reopen shows that the second
    // save replaced the first.
    manager.watchedRewardedCount = 3;
    manager.SaveWatchedRewardedCount();
    manager.watchedRewardedCount = 4;
    manager.SaveWatchedRewardedCount();
    Reopen(file);
    EXPECT_EQ(SaveManager::LoadValue<int32_t>(Keys::WATCHED_REWARDED_COUNT_SAVE_KEY, 0), 4);
}

// One case a flag: with only that flag set, its key alone reads true and all eight are bools.
class TimeSpentEventTest : public SaveManagerCountersTest,
                           public ::testing::WithParamInterface<int> {};

TEST_P(TimeSpentEventTest, OnlyTheSetFlagsKeyIsTrue) {
    const int setMinutes = GetParam();
    *Flag(manager, setMinutes) = true;
    // One call writes all eight keys, the false flags included, which is why the loop below
    // requires every key to exist.
    manager.SaveTimeSpentEvent();

    Reopen(file);
    for (int minutes : kMinutes) {
        std::string key = MilestoneKey(minutes);
        ASSERT_TRUE(SaveManager::HasKey(key)) << key;
        // The default passed is the opposite of the expected answer. With 10 set, key 10 is loaded
        // with default false and must give true, while key 5 is loaded with default true and must
        // give false. A value stored as anything but a bool would return the default and fail.
        EXPECT_EQ(SaveManager::LoadValue(key, minutes != setMinutes), minutes == setMinutes) << key;
    }
    // 35 falls between two milestones and has no flag, and the bare prefix is not a key of its
    // own.
    EXPECT_FALSE(SaveManager::HasKey(MilestoneKey(35)));
    EXPECT_FALSE(SaveManager::HasKey(Keys::TIME_SPENT_EVENT_SAVE_KEY));
}

INSTANTIATE_TEST_SUITE_P(EveryMilestone, TimeSpentEventTest, ::testing::ValuesIn(kMinutes),
                         [](const auto& info) { return "Minute" + std::to_string(info.param); });

}  // namespace
