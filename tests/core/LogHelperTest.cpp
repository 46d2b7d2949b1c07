// Coloured log lines: the exact line, the caller each names from wherever it is called, the
// colour's hex form at the edges of its rounding, and messages of any kind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LogHelper.h"
#include "core/SourceLocation.h"
#include "engine/base/Log.h"

using Vellmark::Helpers::LogHelper;

namespace Managers {

// Stands in for a game class that logs from its methods.
class GameManager {
public:
    // Returns the line of the Log call, found by counting back from the return statement, so the
    // two statements must stay on neighbouring lines.
    int Start() {
        LogHelper::Log("Loaded", glm::vec4(1, 0, 0, 1));
        return __LINE__ - 1;
    }
    static Vellmark::Core::SourceLocation StaticMethod() {
        return Vellmark::Core::SourceLocation::current();
    }
    Vellmark::Core::SourceLocation ConstMethod() const {
        return Vellmark::Core::SourceLocation::current();
    }
    // The location is taken two lambdas deep, yet the name expected for it is that of the
    // enclosing method.
    Vellmark::Core::SourceLocation FromLambda() {
        auto inner = [] { return [] { return Vellmark::Core::SourceLocation::current(); }(); };
        return inner();
    }
    Vellmark::Core::SourceLocation operator()(int) {
        return Vellmark::Core::SourceLocation::current();
    }
};

// A class template, to see that the caller is named with its parameter, Box<T>, and not with the
// type it was instantiated for.
template <class T>
struct Box {
    Vellmark::Core::SourceLocation Put(const std::string&) {
        return Vellmark::Core::SourceLocation::current();
    }
};

}  // namespace Managers

namespace {

Vellmark::Core::SourceLocation FreeFunction() {
    return Vellmark::Core::SourceLocation::current();
}

// The class name contains the letters "operator", so a parser that looked for that word anywhere
// would cut the name in the wrong place.
struct Cooperator {
    Vellmark::Core::SourceLocation Run() { return Vellmark::Core::SourceLocation::current(); }
};

TEST(LogHelperTest, WritesTheTaggedLineWithTheCallersClassMethodAndLine) {
    engine::ScopedLogCapture log;
    const int line = Managers::GameManager().Start();
    ASSERT_EQ(log->entries.size(), 1u);
    const engine::LogEntry& entry = log->entries[0];
    EXPECT_EQ(entry.level, engine::LogLevel::Info);
    // The line is built from the colour as hex, the class path joined with dots, the method, the
    // line number, an arrow and the message.
    EXPECT_EQ(entry.text, "<color=#FF0000>[[Managers.GameManager.Start] [Line:" +
                              std::to_string(line) + "]] \u27A1 Loaded</color>");
    ASSERT_TRUE(entry.colour.has_value()) << "the log keeps the colour with the entry";
    EXPECT_EQ(*entry.colour, (engine::LogColour{255, 0, 0}));
}

TEST(LogHelperTest, WarningsAndErrorsGoOutAtTheirLevels) {
    engine::ScopedLogCapture log;
    // The line numbers expected below are counted from this call: the constant sits one line under
    // it and the Error call two, so these statements must stay together.
    LogHelper::Warning("careful", glm::vec4(0, 1, 0, 1));
    const int warningLine = __LINE__ - 1;
    LogHelper::Error("broken", glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(log->entries.size(), 2u);
    EXPECT_EQ(log->entries[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log->entries[1].level, engine::LogLevel::Error);
    // GoogleTest turns a test into a class named after its suite and test name with "_Test" added,
    // and runs it through TestBody. Renaming this test therefore means changing this text too.
    const std::string caller =
        "[[{anonymous}.LogHelperTest_WarningsAndErrorsGoOutAtTheirLevels_"
        "Test.TestBody] [Line:";
    EXPECT_EQ(log->entries[0].text, "<color=#00FF00>" + caller + std::to_string(warningLine) +
                                        "]] \u27A1 careful</color>");
    EXPECT_EQ(log->entries[1].text, "<color=#0000FF>" + caller + std::to_string(warningLine + 2) +
                                        "]] \u27A1 broken</color>");
}

TEST(LogHelperTest, NamesTheCallerWhateverKindOfFunctionItIs) {
    struct Case {
        const char* what;
        Vellmark::Core::SourceLocation where;
        const char* className;
        const char* methodName;
    };
    Managers::GameManager manager;
    // Each location is captured inside the called function and parsed later, so the names must
    // come from the location itself and not from the place where GetCallingMethodDetails is
    // called.
    const Case cases[] = {
        {"static", Managers::GameManager::StaticMethod(), "Managers.GameManager", "StaticMethod"},
        {"const", manager.ConstMethod(), "Managers.GameManager", "ConstMethod"},
        {"lambda in lambda", manager.FromLambda(), "Managers.GameManager", "FromLambda"},
        {"call operator", manager(1), "Managers.GameManager", "operator()"},
        {"template class", Managers::Box<std::vector<int>>().Put(""), "Managers.Box<T>", "Put"},
        {"free function", FreeFunction(), "{anonymous}", "FreeFunction"},
        {"class named like an operator", Cooperator().Run(), "{anonymous}.Cooperator", "Run"},
    };
    for (const Case& c : cases) {
        LogHelper::CallerDetails details = LogHelper::GetCallingMethodDetails(c.where);
        EXPECT_EQ(details.className, c.className) << c.what;
        EXPECT_EQ(details.methodName, c.methodName) << c.what;
        EXPECT_EQ(details.lineNumber, static_cast<int>(c.where.line())) << c.what;
    }
}

TEST(LogHelperTest, ColoursBecomeHexRoundingHalvesToEvenAndIgnoringAlpha) {
    struct Case {
        glm::vec4 color;
        const char* hex;
    };
    // Each channel is multiplied by 255, rounded and written with at least two hex digits, without
    // clamping. So 2.0 becomes 510, or 1FE, and a negative channel shows its 32-bit two's
    // complement: -128 is FFFFFF80. Rounding halves up would turn 382.5 into 383, or 17F.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1.0f}, "#808080"},  // 127.5 → 128
        {{1.0f, 1.0f, 1.0f, 0.0f}, "#FFFFFF"},
        {{0.0f, 0.0f, 0.0f, 1.0f}, "#000000"},
        {{0.2f, 0.4f, 0.6f, 0.5f}, "#336699"},
        {{1.5f, 0.0f, 0.0f, 1.0f}, "#17E0000"},        // 382.5 → 382, three digits
        {{-0.5f, 0.0f, 0.0f, 1.0f}, "#FFFFFF800000"},  // −127.5 → −128
        {{2.0f, 1.0f, 0.0f, 1.0f}, "#1FEFF00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogHelper::ColorToHex(c.color), c.hex)
            << c.color.r << ", " << c.color.g << ", " << c.color.b;
}

TEST(LogHelperTest, AnyMessageBecomesTextAndAnAbsentOneIsEmpty) {
    // Null pointers of two types, a bare nullptr and an empty optional all stand for an absent
    // message and must log as empty text without being read.
    const char* noText = nullptr;
    int* noNumber = nullptr;
    int seven = 7;
    engine::ScopedLogCapture log;
    const glm::vec4 white(1.0f);
    LogHelper::Log(nullptr, white);
    LogHelper::Log(noText, white);
    LogHelper::Log(noNumber, white);
    LogHelper::Log(std::optional<int>(), white);
    LogHelper::Log(42, white);
    LogHelper::Log(2.5f, white);
    LogHelper::Log(true, white);
    LogHelper::Log(std::string("text"), white);
    // A pointer that is set logs the value it points to, 7, and not its address; a filled optional
    // likewise logs its content.
    LogHelper::Log(&seven, white);
    LogHelper::Log(std::optional<int>(3), white);
    const std::vector<std::string> expected = {"",    "",     "",     "",  "42",
                                               "2.5", "true", "text", "7", "3"};
    ASSERT_EQ(log->entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& text = log->entries[i].text;
        // Just the end of each line is compared, because the caller's line number in front differs
        // from call to call.
        const std::string tail = "\u27A1 " + expected[i] + "</color>";
        // Stops the test if the text is too short; otherwise the unsigned subtraction below would
        // wrap around and substr would throw.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << i;
    }
}

}  // namespace
