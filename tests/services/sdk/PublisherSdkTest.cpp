/*
 * Drives the shared PublisherSdk in both directions: calls that go out as reports to the sinks
 * added to it, and remote values that are read back as text, int, float or bool. RecordReports
 * adds a sink and returns the list it fills, so a test makes its calls first and then inspects the
 * list. Sinks and values stay in the shared object until Reset, which is why the fixture resets it
 * after each test.
 */
#include "services/sdk/PublisherSdk.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/sdk/LogSink.h"
#include "services/sdk/RecordingSink.h"

namespace Vellmark::Sdk {
namespace {

class PublisherSdkTest : public ::testing::Test {
protected:
    // GoogleTest runs this even when an ASSERT ends the test body early, so a failed test does not
    // pass its sinks on to the next one.
    void TearDown() override { PublisherSdk::I().Reset(); }
    PublisherSdk& sdk = PublisherSdk::I();
};

TEST_F(PublisherSdkTest, EveryCallBecomesOneReportInEverySink) {
    auto first = RecordReports(sdk);
    auto second = RecordReports(sdk);
    sdk.LevelStarted(3);
    sdk.LevelCompleted(3, {{"moves", "12"}});
    sdk.LevelFailed(4, {{"reason", "quit"}});
    sdk.CustomEvent("rate_us_shown", 5, {{"answer", "later"}});
    sdk.AppEvent("fb_mobile_level_achieved");

    struct Expected {
        Service service;
        ReportKind kind;
        const char* name;
        int level;
        Parameters parameters;
    };
    // The level calls leave the name empty, and the app event is the one report that goes out
    // under Social, with level 0.
    const std::vector<Expected> expected = {
        {Service::Publisher, ReportKind::LevelStarted, "", 3, {}},
        {Service::Publisher, ReportKind::LevelCompleted, "", 3, {{"moves", "12"}}},
        {Service::Publisher, ReportKind::LevelFailed, "", 4, {{"reason", "quit"}}},
        {Service::Publisher, ReportKind::Custom, "rate_us_shown", 5, {{"answer", "later"}}},
        {Service::Social, ReportKind::AppEvent, "fb_mobile_level_achieved", 0, {}},
    };
    // These have to be ASSERTs: the loop below indexes both lists up to expected.size() and would
    // run past the end of a shorter one.
    ASSERT_EQ(first->size(), expected.size());
    ASSERT_EQ(second->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Report& got = (*first)[i];
        EXPECT_EQ(got.service, expected[i].service);
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_EQ(got.name, expected[i].name);
        EXPECT_EQ(got.level, expected[i].level);
        EXPECT_EQ(got.parameters, expected[i].parameters);
        // The first list is checked field by field; for the second the kind is enough to show that
        // it got the same calls in the same order.
        EXPECT_EQ((*second)[i].kind, got.kind);
    }
}

TEST_F(PublisherSdkTest, ResetDropsSinksAndRemoteValues) {
    // The test holds the list as well as the sink, so it can still be read after Reset has dropped
    // the sink.
    auto reports = RecordReports(sdk);
    sdk.SetRemoteValues({{"k", "v"}});
    sdk.Reset();
    sdk.LevelStarted(1);
    EXPECT_TRUE(reports->empty());
    EXPECT_FALSE(sdk.GetRemoteString("k").has_value());
}

TEST_F(PublisherSdkTest, LogSinkWritesOneShortLinePerReport) {
    engine::ScopedLogCapture log;
    sdk.AddSink(std::make_unique<LogSink>());
    sdk.LevelCompleted(3, {{"moves", "12"}, {"time", "40"}});
    sdk.AppEvent("fb_mobile_level_achieved");
    ASSERT_EQ(log->entries.size(), 2u);
    // Fields with nothing to say leave no trace: here the empty name adds no second blank, and in
    // the next line level 0 and the empty parameters are left out.
    EXPECT_EQ(log->entries[0].text, "[sdk] level_completed 3 {moves=12, time=40}");
    EXPECT_EQ(log->entries[1].text, "[sdk] app_event fb_mobile_level_achieved");
}

TEST_F(PublisherSdkTest, StringValuesAnswerTheTextOrNothing) {
    sdk.SetRemoteValues({{"present", "{\"a\":1}"}, {"empty", ""}});
    EXPECT_EQ(sdk.GetRemoteString("present"), "{\"a\":1}");
    // An empty text is a value, not an absence, so the fallback is used for a missing key but not
    // for this one.
    EXPECT_EQ(sdk.GetRemoteString("empty"), "");
    EXPECT_FALSE(sdk.GetRemoteString("absent").has_value());
    EXPECT_EQ(sdk.GetRemoteString("absent", "fallback"), "fallback");
    EXPECT_EQ(sdk.GetRemoteString("empty", "fallback"), "");
    EXPECT_EQ(sdk.GetRemoteString("Present", "case matters"), "case matters");
}

// Typed values take the default for an absent key and for text that is not wholly that type.
TEST_F(PublisherSdkTest, TypedValuesParseTheWholeTextOrAnswerTheDefault) {
    // One text and the answer of each typed getter. For example "2.5" is not wholly an int and
    // gives -7, but is a good float. "99999999999" is beyond the int range and fits a float, while
    // "1e50" is beyond the float range too. In the bool column a true may be parsed or may be the
    // default.
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Defaults: int -7, float -0.5, bool true (so false shows a parsed value).
    const std::vector<Case> cases = {
        {"12", 12, 12.0f, true},
        {"-3", -3, -3.0f, true},
        {"0", 0, 0.0f, false},
        {"1", 1, 1.0f, true},
        {"2.5", -7, 2.5f, true},
        {"12abc", -7, -0.5f, true},
        {"", -7, -0.5f, true},
        {" 4", 4, 4.0f, true},  // strtol skips leading blanks, as the SDKs' parsers do
        {"99999999999", -7, 99999999999.0f, true},
        {"false", -7, -0.5f, false},
        {"False", -7, -0.5f, false},
        {"true", -7, -0.5f, true},
        {"nan", -7, -0.5f, true},
        {"1e50", -7, -0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        sdk.SetRemoteValues({{"key", c.text}});
        EXPECT_EQ(sdk.GetRemoteInt("key", -7), c.asInt);
        EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("key", -0.5f), c.asFloat);
        EXPECT_EQ(sdk.GetRemoteBool("key", true), c.asBool);
    }
    // An empty map takes the key away, so setting values replaces the whole set and does not
    // merge. The new defaults differ from those in the loop, so no earlier answer can pass for
    // them.
    sdk.SetRemoteValues({});
    EXPECT_EQ(sdk.GetRemoteInt("key", 8), 8);
    EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("key", 1.5f), 1.5f);
    EXPECT_FALSE(sdk.GetRemoteBool("key", false));
}

}  // namespace
}  // namespace Vellmark::Sdk
