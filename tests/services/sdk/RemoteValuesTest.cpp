/*
 * Loads remote values from JSON files in a scratch directory, first through the loader alone and
 * then through the setup step around it. LoadRemoteValues returns a map and explains a refusal in
 * its error string. ConfigureFromSaveDir passes the values on to the shared PublisherSdk, logs a
 * warning for a bad file and connects the outputs for reports. That object outlives each test, so
 * the ConfigureTest fixture resets it.
 */
#include "services/sdk/RemoteValues.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"
#include "tests/services/sdk/ScratchDir.h"

namespace Vellmark::Sdk {
namespace {

using Testing::ScratchDir;
using Testing::WriteBytes;

TEST(RemoteValuesTest, AMissingFileIsNoValuesAndNoError) {
    ScratchDir dir;
    // Starts with text in it, so the test fails unless the loader clears the error on success.
    std::string error = "stale";
    EXPECT_TRUE(LoadRemoteValues(dir / "remote-config.json", error).empty());
    EXPECT_EQ(error, "");
}

TEST(RemoteValuesTest, StringsStandAsTheyAreAndObjectsAndArraysAsTheirJsonText) {
    ScratchDir dir;
    WriteBytes(dir / "remote.json", R"({
        "plain": "hello",
        "quotedJson": "{\"levelToLoopFrom\": 4}",
        "record": {"levelToLoopFrom": 4, "levelConfigs": [{"levelNumber": 3, "isEnabled": false}]},
        "list": [1, 2],
        "number": 5,
        "flag": true,
        "nothing": null
    })");
    std::string error;
    RemoteValueMap values = LoadRemoteValues(dir / "remote.json", error);
    EXPECT_EQ(error, "");
    // The null entry gives no key at all. The quoted JSON keeps its blank after the colon because
    // strings are not parsed again, while "record" is written anew: compact, with sorted keys,
    // since nlohmann::json keeps objects in key order by default.
    const RemoteValueMap expected = {
        {"plain", "hello"},
        {"quotedJson", "{\"levelToLoopFrom\": 4}"},
        {"record", R"({"levelConfigs":[{"isEnabled":false,"levelNumber":3}],"levelToLoopFrom":4})"},
        {"list", "[1,2]"},
        {"number", "5"},
        {"flag", "true"},
    };
    EXPECT_EQ(values, expected);
}

TEST(RemoteValuesTest, RefusedFilesGiveNoValuesAndSayWhereAndWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // after "<file>"
    };
    // Positions are line and column counted from 1. The missing comma shows at 3:5, the closing
    // quote of the unexpected "b"; the truncated text has 14 characters, so its end is reported at
    // column 15. In "too big" each string is also over the string limit, so the file size has to
    // be judged first.
    const std::vector<Case> cases = {
        {"missing comma", "{\n  \"a\": \"1\"\n  \"b\": \"2\"\n}", ":3:5: not valid JSON"},
        {"truncated", "{\"a\": {\"b\": 1}", ":1:15: not valid JSON"},
        {"empty", "", ":1:1: not valid JSON"},
        {"array on top", "[{\"a\": \"1\"}]", ": the top level is not a JSON object"},
        {"string on top", "\"a\"", ": the top level is not a JSON object"},
        {"too deep", "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}",
         ": nested deeper than 32 levels"},
        {"long string", "{\"a\": \"" + std::string(70000, 'x') + "\"}",
         ": a string longer than 65536 bytes"},
        {"long key", "{\"" + std::string(70000, 'k') + "\": \"1\"}",
         ": a string longer than 65536 bytes"},
        {"too big",
         "{\"a\": \"" + std::string(600000, 'x') + "\", \"b\": \"" + std::string(600000, 'x') +
             "\"}",
         ": larger than 1048576 bytes"},
    };
    ScratchDir dir;
    const auto path = dir / "remote-config.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the path. WriteBytes truncates, so no tail of a longer text stays
        // behind a shorter one.
        WriteBytes(path, c.text);
        std::string error;
        EXPECT_TRUE(LoadRemoteValues(path, error).empty());
        // Matches only the beginning, so the parser's own wording after the expected text is free
        // to differ.
        EXPECT_EQ(error.rfind(path.string() + c.error, 0), 0u) << error;
    }
}

class ConfigureTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the sinks are gone by the time dir removes the
    // folder they write to.
    void TearDown() override { PublisherSdk::I().Reset(); }
    ScratchDir dir;
    engine::ScopedLogCapture log;
};

TEST_F(ConfigureTest, ReadsTheSaveDirectorysFileUnlessAnotherIsGiven) {
    WriteBytes(dir / "remote-config.json", R"({"source": "save dir"})");
    WriteBytes(dir / "other.json", R"({"source": "override"})");
    ConfigureFromSaveDir(dir.Path());
    EXPECT_EQ(PublisherSdk::I().GetRemoteString("source", ""), "save dir");
    // Both files use the same key, so this also shows that a second call replaces the values of
    // the first.
    ConfigureFromSaveDir(dir.Path(), dir / "other.json");
    EXPECT_EQ(PublisherSdk::I().GetRemoteString("source", ""), "override");
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ConfigureTest, ABadFileIsReportedOnceAndTheDefaultsHold) {
    // The comma is column 10 and the brace after it column 11, which is where the error points.
    WriteBytes(dir / "remote-config.json", "{\"a\": \"1\",}");
    ConfigureFromSaveDir(dir.Path());
    PublisherSdk& sdk = PublisherSdk::I();
    // The pair before the error was readable, yet the answer is 9 and not 1: a refused file gives
    // nothing, not its good part.
    EXPECT_EQ(sdk.GetRemoteInt("a", 9), 9);
    EXPECT_EQ(sdk.GetRemoteString("a", "default"), "default");
    ASSERT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    const std::string& text = log->entries.back().text;
    EXPECT_NE(text.find((dir / "remote-config.json").string() + ":1:11: not valid JSON"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("running on the defaults"), std::string::npos) << text;
}

TEST_F(ConfigureTest, AMissingOverrideIsReportedButAMissingDefaultFileIsNot) {
    ConfigureFromSaveDir(dir.Path());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
    ConfigureFromSaveDir(dir.Path(), dir / "nowhere.json");
    // The loader treats a missing file as no error, so the setup step has to tell a path that was
    // asked for from the default one.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no such file"));
}

TEST_F(ConfigureTest, ReportsGoToTheAnalyticsFileOfTheSaveDirectory) {
    std::string session = ConfigureFromSaveDir(dir.Path());
    EXPECT_EQ(session.size(), 32u);
    EXPECT_NE(session, MakeSessionId());
    PublisherSdk::I().LevelStarted(2);
    // The sink is still connected here, so the report has to reach the file without waiting for
    // the sink to be closed.
    std::string text = Sdk::Testing::ReadBytes(dir / "analytics.jsonl");
    EXPECT_NE(text.find("\"session\":\"" + session + "\""), std::string::npos) << text;
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[sdk] level_started 2"));
}

}  // namespace
}  // namespace Vellmark::Sdk
