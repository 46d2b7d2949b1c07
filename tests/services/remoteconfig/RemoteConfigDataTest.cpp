/*
 * Checks how remote values held by PublisherSdk reach the records of a RemoteConfigData built from
 * the shipped template, and how the typed lookups in RemoteConfigUtils treat absent, malformed and
 * oversized values. A test that needs remote values at creation supplies them before Make(),
 * directly with SetRemoteValues() or from a file through ConfigureFromSaveDir(), because the
 * holder reads them while it is being created. Results are judged by the records and by the
 * captured log, where an Info line per key tells whether it was present and warnings tell why a
 * value was refused.
 */
#include "services/remoteconfig/RemoteConfigData.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "services/remoteconfig/RemoteConfigTypes.h"
#include "services/remoteconfig/RemoteConfigUtils.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::RemoteConfig {
namespace {

using Sdk::PublisherSdk;

// The holder as the game makes it: from the shipped template, with the SDK's values of the test.
class RemoteConfigDataTest : public ::testing::Test {
protected:
    RemoteConfigDataTest() {
        // The template's component type has to be registered before Make() loads it. This runs
        // again for each test in the process, so registration has to bear being repeated.
        RegisterRemoteConfigContentTypes();
        PublisherSdk::I().Reset();
    }
    ~RemoteConfigDataTest() override { PublisherSdk::I().Reset(); }

    // Returns null when the template cannot be loaded, so callers assert on the result before
    // using it. The component belongs to the created object and is used after db and tmpl have
    // gone.
    RemoteConfigData* Make(engine::Transform* parent = nullptr) {
        engine::content::AssetDatabase db(GAME_CONTENT_DIR);
        std::vector<engine::content::Error> errors;
        auto tmpl =
            db.Load<engine::content::Template>("templates/RemoteConfigDefaults.json", errors);
        // EXPECT and a plain return, because ASSERT_TRUE returns without a value and so does not
        // compile in a function that must return a pointer.
        EXPECT_TRUE(tmpl) << engine::content::JoinErrors(errors);
        if (!tmpl) return nullptr;
        return engine::content::Instantiate(*tmpl, parent)->GetComponent<RemoteConfigData>();
    }

    std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const auto& entry : log->entries) {
            if (entry.level == engine::LogLevel::Info) lines.push_back(entry.text);
        }
        return lines;
    }

    engine::ScopedLogCapture log;
    engine::Runtime runtime;
};

TEST_F(RemoteConfigDataTest, WithoutRemoteValuesTheAuthoredRecordsStayAndFourLinesSayFalse) {
    RemoteConfigData* data = Make();
    ASSERT_TRUE(data);
    // A line is the key with True or False joined straight on. The whole list is compared in
    // order, so an extra Info line logged since the fixture was built would fail this too.
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"level_configFalse", "settings_optionsFalse",
                                        "interstitial_optionsFalse", "popup_configFalse"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(data->levelConfig.value.levelToLoopFrom, 0) << "no loop point named";
    EXPECT_TRUE(data->levelConfig.value.levelConfigs.empty());
    EXPECT_TRUE(data->settingsOptions.value.isSoundEnabledOnStart);
    EXPECT_TRUE(data->settingsOptions.value.isHapticEnabledOnStart);
    EXPECT_EQ(data->interstitialOptions.value.interPlacement, "level_end");
    EXPECT_FLOAT_EQ(data->interstitialOptions.value.interWinWaitTime, 1.5f);
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 5);
}

TEST_F(RemoteConfigDataTest, APresentKeyReplacesTheWholeRecord) {
    PublisherSdk::I().SetRemoteValues({
        {"level_config", R"({"levelConfigs": [{"levelNumber": 3, "isEnabled": false}]})"},
        {"popup_config", R"({"rateUsPopupLevel": 9})"},
        {"interstitial_options", R"({"interWinWaitTime": 3})"},
    });
    RemoteConfigData* data = Make();
    ASSERT_TRUE(data);
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"level_configTrue", "settings_optionsFalse",
                                        "interstitial_optionsTrue", "popup_configTrue"}));
    const LevelConfigRemoteData& levels = data->levelConfig.value;
    EXPECT_EQ(levels.levelToLoopFrom, 0) << "the record is replaced whole";
    // CheckIsLevelEnabled() takes an index from 0 while levelNumber counts from 1, so index 2 is
    // the level numbered 3. Indexes 1 and 3 have no entry and count as enabled.
    EXPECT_FALSE(levels.CheckIsLevelEnabled(2));
    EXPECT_TRUE(levels.CheckIsLevelEnabled(1));
    EXPECT_TRUE(levels.CheckIsLevelEnabled(3));
    // interPlacement is not in the remote object, and the authored "level_end" does not survive:
    // nothing is merged member by member.
    EXPECT_EQ(data->interstitialOptions.value.interPlacement, "");
    EXPECT_FLOAT_EQ(data->interstitialOptions.value.interWinWaitTime, 3.0f);
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 9);
    EXPECT_TRUE(data->settingsOptions.value.isSoundEnabledOnStart);
}

TEST_F(RemoteConfigDataTest, ABadValueKeepsItsRecordWithAWarningAndTheOthersStillApply) {
    PublisherSdk::I().SetRemoteValues(
        {
            {"level_config", R"({"levelToLoopFrom": 4,)"},
            {"settings_options", R"({"isSoundEnabledOnStart": "no"})"},
            {"popup_config", R"({"rateUsPopupLevel": 9})"},
        },
        "remote-config.json");
    RemoteConfigData* data = Make();
    ASSERT_TRUE(data);
    // True here means that the key was found, not that its value was accepted: level_config and
    // settings_options are both refused below.
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"level_configTrue", "settings_optionsTrue",
                                        "interstitial_optionsFalse", "popup_configTrue"}));
    EXPECT_EQ(data->levelConfig.value.levelToLoopFrom, 0) << "no loop point named";
    EXPECT_TRUE(data->settingsOptions.value.isSoundEnabledOnStart);
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 9);
    // One warning for each refused value; interstitial_options is merely absent and adds none.
    ASSERT_EQ(log->Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "remote config remote-config.json: key 'level_config': the "
                              "value:1:"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, ": not valid JSON"));
    // Valid JSON of the wrong type is not called invalid.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "remote config remote-config.json: key 'settings_options': "
                              "'isSoundEnabledOnStart' is not true or false; keeping the record "
                              "as it was"));
}

TEST_F(RemoteConfigDataTest, TheHolderMovesToTheSceneRootAndReadsOnlyAtCreation) {
    engine::GameObject* parent = engine::GameObject::Create("Installer");
    RemoteConfigData* data = Make(parent->transform());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->transform()->parent(), nullptr);

    // Set after creation, so the record stays at the authored 5 until GetRemoteConfigValues() is
    // called by hand.
    PublisherSdk::I().SetRemoteValues({{"popup_config", R"({"rateUsPopupLevel": 9})"}});
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 5) << "values learnt later wait";
    data->GetRemoteConfigValues();
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 9);
}

// From the remote file to the records, as the game starts: an object member and a member
// holding JSON text in a string both reach their record.
TEST_F(RemoteConfigDataTest, TheRemoteFileFeedsTheRecords) {
    Sdk::Testing::ScratchDir dir;
    Sdk::Testing::WriteBytes(dir / "remote-config.json", R"({
        "level_config": {"levelToLoopFrom": 3, "levelConfigs": [{"levelNumber": 3, "isEnabled": false}]},
        "popup_config": "{\"rateUsPopupLevel\": 12}",
        "inter_count": "4"
    })");
    // Has to come before Make(): it gives the SDK the values from the file, and the holder takes
    // them as it is created.
    Sdk::ConfigureFromSaveDir(dir.Path());
    RemoteConfigData* data = Make();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->levelConfig.value.levelToLoopFrom, 3);
    EXPECT_FALSE(data->levelConfig.value.CheckIsLevelEnabled(2));
    EXPECT_EQ(data->popupOptions.value.rateUsPopupLevel, 12);
    // The file holds the text "4", which the lookups turn into 4 and 4.0; an absent key gives back
    // the fallback passed in.
    EXPECT_EQ(RemoteConfigUtils::GetRemoteIntValue("inter_count", 1), 4);
    EXPECT_EQ(RemoteConfigUtils::GetRemoteIntValue("absent", 1), 1);
    EXPECT_FLOAT_EQ(RemoteConfigUtils::GetRemoteFloatValue("inter_count", 0.5f), 4.0f);
    EXPECT_TRUE(RemoteConfigUtils::GetRemoteBoolValue("absent", true));
}

// Valid JSON of the wrong shape is named for what it is, with the file it came from.
TEST_F(RemoteConfigDataTest, AWronglyTypedRecordIsNamedWithItsFileAndMember) {
    Sdk::Testing::ScratchDir dir;
    Sdk::Testing::WriteBytes(dir / "remote-config.json", R"({
        "level_config": {"levelToLoopFrom": "3"},
        "popup_config": [1, 2]
    })");
    Sdk::ConfigureFromSaveDir(dir.Path());
    ASSERT_TRUE(Make());
    const std::string file = (dir / "remote-config.json").string();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "remote config " + file +
                                  ": key 'level_config': 'levelToLoopFrom' is not an integer; "
                                  "keeping the record as it was"));
    EXPECT_TRUE(log->Contains(
        engine::LogLevel::Warning,
        "remote config " + file + ": key 'popup_config': the value is not an object"));
    // Both values parse as JSON and fail on their type, so the syntax message must not appear for
    // either.
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "not valid JSON"));
}

TEST_F(RemoteConfigDataTest, GetRemoteJSONValueTellsAnAbsentKeyFromABadOne) {
    PublisherSdk::I().SetRemoteValues(
        {{"bad", "not json"}, {"good", R"({"rateUsPopupLevel": 2})"}});
    // Starts true so that the false expected below has to be written by the lookup. For "bad" it
    // turns true again while the result is empty: that pair is how a caller tells a refused value
    // from an absent one.
    bool keyExists = true;
    EXPECT_FALSE(RemoteConfigUtils::GetRemoteJSONValue<PopupConfig>("absent", keyExists));
    EXPECT_FALSE(keyExists);
    EXPECT_FALSE(RemoteConfigUtils::GetRemoteJSONValue<PopupConfig>("bad", keyExists));
    EXPECT_TRUE(keyExists);
    auto good = RemoteConfigUtils::GetRemoteJSONValue<PopupConfig>("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->rateUsPopupLevel, 2);
}

// A server hands over a string value as it stands, so its text is bounded here too.
TEST_F(RemoteConfigDataTest, AValuePastALimitIsRefusedWithAWarningNamingIt) {
    // 33 brackets are one past the limit of 32, and 70000 characters are past 65536. An array is
    // no PopupConfig in any case, so it is the warning text that shows the depth limit at work.
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    const std::string longText = R"({"interPlacement": ")" + std::string(70000, 'x') + R"("})";
    PublisherSdk::I().SetRemoteValues({{"deep", deep}, {"long", longText}});
    bool keyExists = false;
    EXPECT_FALSE(RemoteConfigUtils::GetRemoteJSONValue<PopupConfig>("deep", keyExists));
    EXPECT_TRUE(keyExists);
    EXPECT_FALSE(RemoteConfigUtils::GetRemoteJSONValue<InterstitialOptions>("long", keyExists));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "nested deeper than 32 levels"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "a string longer than 65536 bytes"));
}

}  // namespace
}  // namespace Vellmark::RemoteConfig
