/*
 * Checks the remote config records in two ways: what a filled LevelConfigRemoteData answers about
 * a level, and how ReadRecord turns parsed JSON into a record. The first test builds its records
 * directly in C++, so it does not depend on the reader. The others hand ReadRecord a JSON value, a
 * record and an error string, then compare either the filled fields or the exact error text.
 */
#include "services/remoteconfig/RemoteConfigRecords.h"

#include <gtest/gtest.h>

namespace Vellmark::RemoteConfig {
namespace {

using nlohmann::json;

// Sets only the list, so the other fields keep their initial values and a case can be written as
// pairs of level number and enabled flag.
LevelConfigRemoteData Levels(std::vector<RemoteLevelConfig> entries) {
    LevelConfigRemoteData data;
    data.levelConfigs = std::move(entries);
    return data;
}

TEST(LevelConfigRemoteDataTest, OnlyAListedDisabledLevelIsOff) {
    struct Case {
        const char* name;
        LevelConfigRemoteData data;
        std::vector<bool> enabledByIndex;  // indices 0..4
    };
    // Indices count from 0 and level numbers from 1, so index i asks about level i + 1: the entry
    // {3, false} turns off index 2. The repeated levels are tried in both orders: {2, false}
    // before {2, true} leaves index 1 off, and {4, true} before {4, false} leaves index 3 on. An
    // entry for level 0 could only match index -1, which is not asked about.
    const std::vector<Case> cases = {
        {"no entries", Levels({}), {true, true, true, true, true}},
        {"level 3 off", Levels({{3, false}}), {true, true, false, true, true}},
        {"first entry decides",
         Levels({{2, false}, {2, true}, {4, true}, {4, false}}),
         {true, false, true, true, true}},
        {"level 0 matches nothing", Levels({{0, false}}), {true, true, true, true, true}},
        {"explicitly on", Levels({{1, true}, {5, false}}), {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int index = 0; index < 5; ++index) {
            EXPECT_EQ(c.data.CheckIsLevelEnabled(index), c.enabledByIndex[index]) << index;
        }
    }
}

TEST(ReadRecordTest, MembersFillFieldsByNameAndTheRestKeepTheirInitialValues) {
    LevelConfigRemoteData levels;
    std::string error;
    // The member "unknown" has no field in the record and must not make the read fail.
    ASSERT_TRUE(ReadRecord(json::parse(R"({"levelConfigs": [{"levelNumber": 3, "isEnabled": false},
        {"levelNumber": 4}], "unknown": [1, 2]})"),
                           levels, error))
        << error;
    ASSERT_EQ(levels.levelConfigs.size(), 2u);
    EXPECT_EQ(levels.levelConfigs[0].levelNumber, 3);
    EXPECT_FALSE(levels.levelConfigs[0].isEnabled);
    EXPECT_EQ(levels.levelConfigs[1].levelNumber, 4);
    EXPECT_FALSE(levels.levelConfigs[1].isEnabled) << "a missing isEnabled is the initial false";
    EXPECT_EQ(levels.levelToLoopFrom, 0);

    InterstitialOptions inter;
    // The wait time is written as the integer 2, so a float field has to accept a number without a
    // fraction.
    ASSERT_TRUE(ReadRecord(json::parse(R"({"interPlacement": "win", "interWinWaitTime": 2})"),
                           inter, error));
    EXPECT_EQ(inter.interPlacement, "win");
    EXPECT_FLOAT_EQ(inter.interWinWaitTime, 2.0f);

    SettingsOptions settings;
    ASSERT_TRUE(ReadRecord(json::parse(R"({"isHapticEnabledOnStart": true})"), settings, error));
    EXPECT_TRUE(settings.isHapticEnabledOnStart);
    EXPECT_FALSE(settings.isSoundEnabledOnStart);

    PopupConfig popup;
    ASSERT_TRUE(ReadRecord(json::parse(R"({"rateUsPopupLevel": 7})"), popup, error));
    EXPECT_EQ(popup.rateUsPopupLevel, 7);
}

TEST(ReadRecordTest, AMemberOfTheWrongTypeIsAnErrorThatNamesIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 4294967296 is 2^32, whose low 32 bits are all zero: a reader that narrowed the number before
    // checking its range would see 0 and accept it. Inside a list the error gives the path with an
    // index from 0, so the bad second entry is levelConfigs[1].
    const std::vector<Case> levelCases = {
        {R"([1, 2])", "the value is not an object"},
        {R"({"levelToLoopFrom": "4"})", "'levelToLoopFrom' is not an integer"},
        {R"({"levelToLoopFrom": 2.5})", "'levelToLoopFrom' is not an integer"},
        {R"({"levelToLoopFrom": 4294967296})", "'levelToLoopFrom' is out of range"},
        {R"({"levelToLoopFrom": -4294967296})", "'levelToLoopFrom' is out of range"},
        {R"({"levelConfigs": {"levelNumber": 3}})", "'levelConfigs' is not an array"},
        {R"({"levelConfigs": [{"levelNumber": 1}, 3]})", "'levelConfigs[1]' is not an object"},
        {R"({"levelConfigs": [{"levelNumber": 3, "isEnabled": 0}]})",
         "'levelConfigs[0].isEnabled' is not true or false"},
    };
    for (const Case& c : levelCases) {
        SCOPED_TRACE(c.text);
        LevelConfigRemoteData record;
        std::string error;
        EXPECT_FALSE(ReadRecord(json::parse(c.text), record, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    InterstitialOptions inter;
    EXPECT_FALSE(ReadRecord(json::parse(R"({"interPlacement": 3})"), inter, error));
    EXPECT_EQ(error, "'interPlacement' is not a string");
    // 1e300 fits a double but not a float, which ends near 3.4e38. The value -3.5e38 below lies
    // just past the negative end, so both bounds are tried.
    EXPECT_FALSE(ReadRecord(json::parse(R"({"interWinWaitTime": 1e300})"), inter, error));
    EXPECT_EQ(error, "'interWinWaitTime' is out of range");
    EXPECT_FALSE(ReadRecord(json::parse(R"({"interWinWaitTime": -3.5e38})"), inter, error));
    EXPECT_EQ(error, "'interWinWaitTime' is out of range");
}

TEST(ReadRecordTest, ALevelListPastTheLimitIsRefusedWhole) {
    json entries = json::array();
    // The <= adds one entry more than the limit, as i also takes the value MAX_LEVEL_CONFIGS.
    for (std::size_t i = 0; i <= LevelConfigRemoteData::MAX_LEVEL_CONFIGS; ++i)
        entries.push_back({{"levelNumber", 1}, {"isEnabled", false}});
    LevelConfigRemoteData record;
    std::string error;
    EXPECT_FALSE(ReadRecord(json{{"levelConfigs", entries}}, record, error));
    EXPECT_EQ(error, "'levelConfigs' holds more than 10000 entries");
    // One entry fewer lands exactly on the limit, which is still accepted. The record is the one
    // from the refused read, so the size check would also fail if old entries stayed in front of
    // the new ones.
    entries.erase(entries.begin());
    EXPECT_TRUE(ReadRecord(json{{"levelConfigs", entries}}, record, error));
    EXPECT_EQ(record.levelConfigs.size(), LevelConfigRemoteData::MAX_LEVEL_CONFIGS);
}

}  // namespace
}  // namespace Vellmark::RemoteConfig
