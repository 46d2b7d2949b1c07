// Floats to text and back: content files and the balance labels are written with the shortest
// text, and typed numbers are read as a whole or not at all.
#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(FloatTextTest, TheShortestTextReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {3.0f, "3"},
                          {-2.5f, "-2.5"},
                          {1e20f, "1e+20"},
                          {0.0f, "0"},
                          {16777216.0f, "16777216"},
                          {0.3333333f, "0.3333333"}};
    for (const Case& c : cases)
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
    for (float value : {std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::denorm_min(), 123.456f, -7e-9f}) {
        float back = 0.0f;
        ASSERT_TRUE(ParseFloatText(ShortestFloatText(value), back)) << value;
        EXPECT_EQ(back, value);
    }
}

// The browser build has no to_chars for floats: its printf-made text must be the same, or a
// balance of 200 reads "2e+02" on a phone.
TEST(FloatTextTest, ThePrintfTextIsTheSameAsToChars) {
    for (float value : {200.0f,
                        1000.0f,
                        250.0f,
                        0.1f,
                        3.0f,
                        -2.5f,
                        1e20f,
                        1e10f,
                        0.0f,
                        -0.0f,
                        16777216.0f,
                        16777217.0f,
                        0.3333333f,
                        123456.7f,
                        1e-7f,
                        -7e-9f,
                        5e5f,
                        120000.0f,
                        1.5e-3f,
                        std::numeric_limits<float>::min(),
                        std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::infinity()})
        EXPECT_EQ(ShortestFloatTextByPrintf(value), ShortestFloatText(value)) << value;
}

TEST(FloatTextTest, OnlyAWholeNumberIsRead) {
    float out = 0.0f;
    EXPECT_TRUE(ParseFloatText("2.5", out));
    EXPECT_EQ(out, 2.5f);
    EXPECT_TRUE(ParseFloatText("-1e3", out));
    EXPECT_EQ(out, -1000.0f);
    for (const char* text : {"", "12abc", " 1", "+1", "1 ", "0x10", "abc", "1e999"})
        EXPECT_FALSE(ParseFloatText(text, out)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
