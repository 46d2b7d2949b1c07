// Glyph atlas, measurement and alignment of text.
#include <gtest/gtest.h>

#include "engine/render/Font.h"

namespace engine::render {
namespace {

// Loads the default font afresh for each test.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Load(kDefaultFontPath);
        // Skipping in SetUp also keeps the test body from running, so the tests can use font_
        // without a null check.
        if (!font_) GTEST_SKIP() << "font " << kDefaultFontPath << " is not installed";
    }
    std::unique_ptr<Font> font_;
};

TEST(FontLoad, MissingFileGivesNull) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

TEST_F(FontTest, AtlasHoldsCoverage) {
    const Image& atlas = font_->Atlas();
    ASSERT_FALSE(atlas.Empty());
    int covered = 0;
    // Pixels are four bytes each, so starting at 3 and stepping by 4 visits just the alpha bytes,
    // where the glyphs' coverage lies.
    for (std::size_t i = 3; i < atlas.pixels.size(); i += 4)
        covered += atlas.pixels[i] > 128;
    EXPECT_GT(covered, 1000);
}

// The width of several lines is that of the widest, here "Level 12", while the height grows by one
// line each.
TEST_F(FontTest, MeasureScalesWithSizeAndLines) {
    glm::vec2 small = font_->Measure("Level 12", 20.0f);
    glm::vec2 big = font_->Measure("Level 12", 40.0f);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(big.x, small.x * 2.0f, 0.5f);
    EXPECT_NEAR(big.y, small.y * 2.0f, 0.5f);
    glm::vec2 two = font_->Measure("Level 12\nNext", 20.0f);
    EXPECT_FLOAT_EQ(two.x, small.x);
    EXPECT_FLOAT_EQ(two.y, small.y * 2.0f);
    EXPECT_GT(font_->Measure("WWW", 20.0f).x, font_->Measure("iii", 20.0f).x);
}

// Centring moves the first glyph left by half the measured width and right alignment by all of it,
// so Layout and Measure must agree on the advances.
TEST_F(FontTest, AlignmentShiftsByWidth) {
    const float width = font_->Measure("Coins", 30.0f).x;
    auto left = font_->Layout("Coins", {100, 10}, 30.0f, TextAlign::Left);
    auto centre = font_->Layout("Coins", {100, 10}, 30.0f, TextAlign::Center);
    auto right = font_->Layout("Coins", {100, 10}, 30.0f, TextAlign::Right);
    ASSERT_EQ(left.size(), 5u);
    ASSERT_EQ(centre.size(), 5u);
    EXPECT_NEAR(left[0].min.x - centre[0].min.x, width / 2, 1e-3f);
    EXPECT_NEAR(left[0].min.x - right[0].min.x, width, 1e-3f);
    for (const GlyphQuad& g : left) {
        EXPECT_GE(g.min.y, 10.0f);
        EXPECT_LE(g.max.y, 10.0f + font_->LineHeight(30.0f));
    }
}

// Spaces yield no quads but still take up width.
TEST_F(FontTest, SpacesAdvanceWithoutQuadsAndUnknownCharactersFallBack) {
    EXPECT_TRUE(font_->Layout("   ", {0, 0}, 20.0f, TextAlign::Left).empty());
    EXPECT_GT(font_->Measure("   ", 20.0f).x, 0.0f);
    // Outside Latin-1 and malformed bytes draw as '?', never out of the atlas.
    EXPECT_FLOAT_EQ(font_->Measure("\xe2\x82\xac", 20.0f).x, font_->Measure("?", 20.0f).x);
    // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that breaks off here. Each
    // must count as one '?', without reading past the end.
    EXPECT_FLOAT_EQ(font_->Measure("\xff", 20.0f).x, font_->Measure("?", 20.0f).x);
    EXPECT_FLOAT_EQ(font_->Measure("\xc3", 20.0f).x, font_->Measure("?", 20.0f).x);
    // Latin-1 letters are in the atlas.
    EXPECT_NE(font_->Measure("\xc3\xa9", 20.0f).x, font_->Measure("?", 20.0f).x);
}

}  // namespace
}  // namespace engine::render
