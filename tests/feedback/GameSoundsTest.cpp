/*
 * Checks the synthesised sound effects on their own and then as content refers to them. The first
 * tests call GameSounds::Make and measure the raw samples: length, peak, ending and repeatability.
 * The others load a SoundConfig through an AssetDatabase, where clip names are resolved against
 * the shared clip library, so the content types have to be registered before a load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/ClipLibrary.h"
#include "engine/content/AssetDatabase.h"
#include "feedback/FeedbackTypes.h"
#include "feedback/GameSounds.h"
#include "feedback/SoundConfig.h"
#include "tests/services/save/TempDir.h"

using engine::audio::AudioClip;

using Vellmark::SaveManager::Testing::TempDir;

namespace {

// Samples are widened to int before the sign is dropped, because 32768 does not fit in 16 bits. An
// empty clip gives 0.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Both bounds are inclusive. Rows are paired with clips by index, so their order has to be the
// order Make returns.
struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
};

// Short enough not to pile up in a chain of planks; loud enough to hear, never clipping.
TEST(GameSoundsTest, EveryClipHasItsLengthAndALoudButUnclippedPeak) {
    const Expected table[] = {
        {"UI_ButtonClick", 0.03f, 0.08f}, {"ScrewOut", 0.25f, 0.45f}, {"TileSlide", 0.35f, 0.6f},
        {"LevelWon", 0.6f, 1.0f},         {"CoinLand", 0.25f, 0.45f}, {"Blocked", 0.12f, 0.3f},
    };
    std::vector<AudioClip> clips = GameSounds::Make();
    // This has to stop the test, since the loop indexes the table by clip number.
    ASSERT_EQ(clips.size(), std::size(table));
    for (size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(clips[i].name, table[i].name);
        EXPECT_EQ(clips[i].sampleRate, 44100);
        EXPECT_GE(clips[i].Seconds(), table[i].minSeconds);
        EXPECT_LE(clips[i].Seconds(), table[i].maxSeconds);
        // 32767 / 8 is 4095 in integers, so a peak from 4096 to 32766 passes.
        EXPECT_GT(Peak(clips[i]), 32767 / 8);
        EXPECT_LT(Peak(clips[i]), 32767);
        // Ending on zero keeps the sound from stopping with an audible step.
        EXPECT_EQ(clips[i].samples.back(), 0);
    }
}

TEST(GameSoundsTest, ClipsAreTheSameOnEveryRun) {
    std::vector<AudioClip> a = GameSounds::Make(), b = GameSounds::Make();
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
}

TEST(GameSoundsTest, TheShippedSoundListNamesEveryClipAndTheButtonClick) {
    RegisterFeedbackContentTypes();
    RegisterFeedbackContentTypes();  // twice is harmless
    engine::content::AssetDatabase db(GAME_CONTENT_DIR);
    std::vector<engine::content::Error> errors;
    auto config = db.Load<Vellmark::SO::SoundConfig>("config/SoundConfig.json", errors);
    ASSERT_TRUE(config) << engine::content::JoinErrors(errors);
    std::map<std::string, std::string> clipOf;
    for (const auto& info : config->allSounds) {
        ASSERT_TRUE(info.audioClip) << info.soundName;
        // For a repeated sound name emplace keeps the first entry.
        clipOf.emplace(info.soundName, info.audioClip->name);
        // The pointers are compared, not the contents: the config has to share the library's own
        // clip.
        EXPECT_EQ(info.audioClip,
                  engine::audio::ClipLibrary::Instance().Find(info.audioClip->name));
    }
    // A sound missing from the list reads as an empty string here and fails the comparison.
    for (const char* name :
         {GameSounds::BUTTON_CLICK, GameSounds::SCREW_OUT, GameSounds::TILE_SLIDE,
          GameSounds::LEVEL_WON, GameSounds::COIN_LAND, GameSounds::BLOCKED})
        EXPECT_EQ(clipOf[name], name);
}

TEST(GameSoundsTest, AnUnknownClipNameInContentIsAnError) {
    RegisterFeedbackContentTypes();
    TempDir temp;
    std::filesystem::path dir = temp.Path();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // database reads it.
    std::ofstream(dir / "s.json") << R"({"kind": "asset", "type": "SoundConfig",
        "allSounds": [{"soundName": "A", "audioClip": "NoSuchClip"}, {"soundName": "B", "audioClip": null}]})";
    engine::content::AssetDatabase db(dir);
    std::vector<engine::content::Error> errors;
    EXPECT_FALSE(db.Load<Vellmark::SO::SoundConfig>("s.json", errors));
    std::string text = engine::content::JoinErrors(errors);
    // The message has to name the clip that could not be found, so that an author can locate it.
    EXPECT_NE(text.find("no clip named 'NoSuchClip'"), std::string::npos) << text;
    EXPECT_EQ(text.find("allSounds/1"), std::string::npos) << text;  // null: no clip, no error
}

}  // namespace
