// The game's interface pictures as an Image uses them: each of its size, a shape with clear
// corners, white where a colour should tint it and coloured where it carries its own, each
// its own picture, and all of them offered to content under their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "art/ArtContentTypes.h"
#include "art/InterfaceSprites.h"
#include "art/SpriteSheet.h"
#include "engine/base/Log.h"
#include "engine/ui/Sprites.h"

namespace art {
namespace {

using engine::render::Image;

// Outlined: drawn in its own colours, mostly light ones with a dark outline.
enum class Colours { White, Grey, Own, Outlined };

// The colour kind selects which group of checks the picture has to pass.
struct Row {
    const char* name;
    Colours colours;
};

// Each interface sprite needs a row here; the count at the end of the first test fails when one is
// missing.
const Row kRows[] = {
    {"Check", Colours::White},       {"Cross", Colours::White},
    {"Close", Colours::White},       {"Gear", Colours::White},
    {"Reload", Colours::White},      {"Next", Colours::White},
    {"SoundOn", Colours::White},     {"SoundOff", Colours::White},
    {"VibrationOn", Colours::White}, {"VibrationOff", Colours::White},
    {"Cart", Colours::White},        {"Bulb", Colours::White},
    {"Gem", Colours::Own},           {"Dollar", Colours::Own},
    {"Gold", Colours::Own},          {"Celebration1", Colours::Own},
    {"Celebration2", Colours::Own},  {"Celebration3", Colours::Own},
    {"Celebration4", Colours::Own},  {"Panel", Colours::White},
    {"Button", Colours::Grey},       {"CardTall", Colours::White},
    {"CardWide", Colours::White},    {"CartoonHand", Colours::Outlined},
    {"LifelikeHand", Colours::Own},
};

// The flags start true and one offending pixel clears them for good; darkest starts at the top of
// its range and only falls.
struct Look {
    double coverage = 0;   // mean alpha over the picture
    bool white = true;     // every pixel white, whatever its alpha
    bool grey = true;      // every pixel without hue
    double colourful = 0;  // share of the covered pixels with a strong hue
    int darkest = 255;     // of the covered pixels' channels
    bool clearCorners = true;
};

// Gathers sums and flags in one pass, then turns the sums into shares. Only pixels with alpha
// above 128 count as covered, so faint edge pixels do not affect the hue and darkness figures,
// though they do count towards coverage and the white and grey flags.
Look LookAt(const Image& image) {
    Look look;
    int covered = 0, hued = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::u8vec4 c = image.At(x, y);
            int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            look.coverage += c.a / 255.0;
            // Testing the lowest channel is enough: when it is 255, the other two are as well.
            look.white = look.white && low == 255;
            look.grey = look.grey && high == low;
            if (c.a > 128) {
                ++covered;
                // Adds one for a strong hue: (200, 140, 80) spans 120 and counts, (200, 180, 150)
                // spans 50 and does not.
                hued += high - low > 64;
                // Uses the lowest channel, so a saturated colour also reads as dark: pure red
                // gives 0.
                look.darkest = std::min(look.darkest, low);
            }
        }
    }
    look.coverage /= static_cast<double>(image.width) * image.height;
    // A picture without covered pixels gives 0 here instead of a division by zero.
    look.colourful = covered ? static_cast<double>(hued) / covered : 0;
    const int w = image.width - 1, h = image.height - 1;
    for (glm::ivec2 corner : {glm::ivec2(0, 0), {w, 0}, {0, h}, {w, h}})
        look.clearCorners = look.clearCorners && image.At(corner.x, corner.y).a == 0;
    return look;
}

// The result points into the caller's vector, so that vector has to stay alive and unchanged while
// the pointer is used. Null when no sprite has the name.
const engine::Sprite* Find(const std::vector<engine::Sprite>& sprites, const std::string& name) {
    for (const engine::Sprite& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

TEST(InterfaceSpritesTest, EachPictureHasItsSizeAClearShapeAndItsColours) {
    const std::vector<engine::Sprite> sprites = InterfaceSprites();
    std::set<std::string> named;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        named.insert(row.name);
        const engine::Sprite* sprite = Find(sprites, row.name);
        ASSERT_NE(sprite, nullptr);
        Image image = sprite->Draw();
        EXPECT_EQ(image.height, sprite->size);
        // Rounds to the nearest pixel: a size of 50 with an aspect of 0.75 gives 37.5, so 38
        // columns.
        EXPECT_EQ(image.width, std::lround(sprite->size * sprite->aspect));
        Look look = LookAt(image);
        EXPECT_GT(look.coverage, 0.05) << "something to see";
        EXPECT_LT(look.coverage, 0.99) << "a shape, not the whole square";
        EXPECT_TRUE(look.clearCorners);
        switch (row.colours) {
            case Colours::White:
                EXPECT_TRUE(look.white) << "only the alpha varies, so a colour tints it";
                break;
            case Colours::Grey:
                // Equal channels everywhere, yet not all white: the shades must survive when a
                // tint is laid over them.
                EXPECT_TRUE(look.grey) << "a tint keeps its hue";
                EXPECT_FALSE(look.white);
                EXPECT_LT(look.darkest, 220) << "a shade to show";
                break;
            case Colours::Own:
                EXPECT_GT(look.colourful, 0.3) << "drawn in its own colours";
                break;
            case Colours::Outlined:
                EXPECT_FALSE(look.white);
                EXPECT_FALSE(look.grey);
                EXPECT_LT(look.darkest, 60) << "the outline";
                break;
        }
    }
    // Each row's name was found above, so equal counts leave no sprite without a row. A set is
    // used so that a row entered twice does not count twice.
    EXPECT_EQ(named.size(), sprites.size()) << "every picture has its row here";
}

// Each name its own picture: a drawing registered under the wrong name, or two names sharing
// one by mistake, shows here. Close is the cross by design.
TEST(InterfaceSpritesTest, DifferentNamesAreDifferentPictures) {
    // The key must be the name that sorts first, because the loops below visit each pair in map
    // order: Close comes before Cross.
    const std::map<std::string, std::string> aliases = {{"Close", "Cross"}};
    std::map<std::string, Image> images;
    for (const engine::Sprite& s : InterfaceSprites())
        images[s.name] = s.Draw();
    for (auto a = images.begin(); a != images.end(); ++a) {
        // Starting after a compares each pair once and no picture with itself.
        for (auto b = std::next(a); b != images.end(); ++b) {
            const Image &x = a->second, &y = b->second;
            // Pictures of different sizes already differ, and the loop below needs both pixel
            // arrays to be equally long.
            if (x.width != y.width || x.height != y.height) continue;
            int differing = 0;
            // Four bytes make a pixel, and it differs when its most changed channel moves by more
            // than 40. Small differences in edge smoothing therefore do not make two pictures
            // count as distinct.
            for (std::size_t i = 0; i < x.pixels.size(); i += 4) {
                int most = 0;
                for (std::size_t k = 0; k < 4; ++k)
                    most = std::max(most, std::abs(x.pixels[i + k] - y.pixels[i + k]));
                differing += most > 40;
            }
            // The share is per pixel, not per byte: in a 100 by 100 picture more than 300 pixels
            // have to differ to pass the 0.03 limit.
            double share = differing / (x.pixels.size() / 4.0);
            auto alias = aliases.find(a->first);
            if (alias != aliases.end() && alias->second == b->first) {
                // An alias has to match within the tolerance at each pixel; there is no allowed
                // share of differences.
                EXPECT_EQ(share, 0.0) << a->first << " draws as " << b->first;
            } else {
                EXPECT_GT(share, 0.03) << a->first << " and " << b->first << " look alike";
            }
        }
    }
    const engine::Sprite* coin = nullptr;
    for (const engine::Sprite& s : engine::EngineSprites())
        if (s.name == "Coin") coin = &s;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(images["Gold"].pixels, coin->Draw().pixels) << "gold is the engine's coin";
}

TEST(InterfaceSpritesTest, TheGameRegistersThemOnceAndHarmlesslyAgain) {
    // Must exist before the registrations below, so that an error logged by one of them is
    // counted.
    engine::ScopedLogCapture log;
    RegisterArtContentTypes();
    RegisterArtContentTypes();
    // By now the sprites are registered, so the call has to report success for a repeat as well.
    EXPECT_TRUE(RegisterInterfaceSprites());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
    const engine::SpriteTable& table = engine::SpriteTable::Instance();
    for (const engine::Sprite& s : InterfaceSprites()) {
        const engine::Sprite* registered = table.Find(s.name);
        ASSERT_NE(registered, nullptr) << s.name;
        // Compares the whole entry, since finding the name alone would not show that the table
        // holds this sprite.
        EXPECT_EQ(*registered, s);
    }
    EXPECT_NE(table.Find("Coin"), nullptr) << "the engine's stay";
}

TEST(SpriteSheetTest, OneCellASpriteInRowsOfTheColumnsAsked) {
    const std::vector<engine::Sprite> sprites = GlyphSprites();
    // Holds pointers into sprites, which therefore has to outlive the sheet's drawing. Five is odd
    // on purpose: with two columns it leaves one cell of the last row free.
    std::vector<const engine::Sprite*> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(&sprites[i]);
    // Two columns of 64 give a width of 128. Five sprites need three rows, and with no label
    // height that makes 3 * 64 = 192.
    const SpriteSheetLayout layout{.cell = 64, .columns = 2, .label = 0};
    Image sheet = MakeSpriteSheet(five, nullptr, layout);
    ASSERT_EQ(sheet.width, 128);
    ASSERT_EQ(sheet.height, 192);
    // Counts the pixels of one cell whose red is above 200. Column 1, row 2 covers x from 64 to
    // 127 and y from 128 to 191.
    auto brightIn = [&](int column, int row) {
        int bright = 0;
        for (int y = row * 64; y < (row + 1) * 64; ++y)
            for (int x = column * 64; x < (column + 1) * 64; ++x)
                bright += sheet.At(x, y).r > 200;
        return bright;
    };
    // Cells fill row by row: sprite 3 belongs in column 1, row 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(brightIn(i % 2, i / 2), 40) << "cell " << i << " shows its white glyph";
    // Expecting exactly 0 also requires the sheet's background to stay at or below 200 in red;
    // otherwise the counts above would prove nothing about the glyphs.
    EXPECT_EQ(brightIn(1, 2), 0) << "the cell after the last is empty";
}

}  // namespace
}  // namespace art
