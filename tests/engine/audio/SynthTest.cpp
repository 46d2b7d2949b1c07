/*
 * Renders short voices to 16-bit clips and checks the samples themselves: their count, peak,
 * silent ends, repeatability and mixing. Tone builds the voices, a Synth chains them through Add
 * and Render, and Peak measures the loudest sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/Synth.h"

using engine::audio::AudioClip;
using engine::audio::Synth;
using engine::audio::Voice;
using engine::audio::Wave;

namespace {

// Compares magnitudes as int, where that of -32768 fits; an empty clip gives 0.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

Voice Tone(Wave wave, float length, float gain, float start = 0.0f) {
    Voice v;
    v.wave = wave;
    v.startHz = 440.0f;
    v.endHz = 880.0f;
    v.start = start;
    v.length = length;
    v.gain = gain;
    return v;
}

TEST(SynthTest, EveryWaveHasTheLengthAndPeakItWasGiven) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        AudioClip clip = Synth(8000).Add(Tone(wave, 0.25f, 0.5f)).Render("tone");
        EXPECT_EQ(clip.name, "tone");
        EXPECT_EQ(clip.sampleRate, 8000);
        // 0.25 s at 8000 samples a second.
        EXPECT_EQ(clip.samples.size(), 2000u);
        // A gain of 0.5 allows a peak of about 16383, plus one for rounding; the lower bound
        // leaves room for samples that miss the crest.
        EXPECT_GT(Peak(clip), 32767 * 0.4);
        EXPECT_LE(Peak(clip), 32767 * 0.5 + 1);
    }
}

TEST(SynthTest, EndsInSilenceSoTheStopDoesNotClick) {
    AudioClip clip = Synth(8000).Add(Tone(Wave::Square, 0.1f, 0.8f)).Render("square");
    EXPECT_EQ(clip.samples.back(), 0);
    EXPECT_EQ(clip.samples.front(), 0);  // the attack starts from nothing
}

TEST(SynthTest, SameVoicesAndSeedGiveTheSameSamples) {
    auto make = [](uint32_t seed) {
        // The sine runs from 0.15 to 0.25 s and so overlaps the end of the noise, which puts
        // mixing under the comparison too.
        return Synth(8000, seed)
            .Add(Tone(Wave::Noise, 0.2f, 0.3f))
            .Add(Tone(Wave::Sine, 0.1f, 0.3f, 0.15f))
            .Render("mix")
            .samples;
    };
    EXPECT_EQ(make(7), make(7));
    EXPECT_NE(make(7), make(8));
}

TEST(SynthTest, LaterVoicesLengthenTheClipAndLoudMixesClampAtFullScale) {
    AudioClip clip = Synth(8000)
                         .Add(Tone(Wave::Square, 0.1f, 0.9f))
                         .Add(Tone(Wave::Square, 0.1f, 0.9f))
                         .Add(Tone(Wave::Sine, 0.2f, 0.5f, 0.3f))
                         .Render("long");
    // The sine ends at 0.3 + 0.2 = 0.5 s, which is 4000 samples. The squares end at sample 800 and
    // the sine starts at 2400, so the silent range below keeps 100 samples clear of both.
    EXPECT_EQ(clip.samples.size(), 4000u);
    // The two squares add up to a gain of 1.8, well past full scale.
    EXPECT_EQ(Peak(clip), 32767);
    // the gap between the voices is silent
    EXPECT_TRUE(std::all_of(clip.samples.begin() + 900, clip.samples.begin() + 2300,
                            [](int16_t s) { return s == 0; }));
}

TEST(SynthTest, NoVoicesOrEmptyVoicesGiveAnEmptyClip) {
    EXPECT_TRUE(Synth().Render("none").samples.empty());
    EXPECT_TRUE(Synth().Add(Tone(Wave::Sine, 0.0f, 0.5f)).Render("zero").samples.empty());
}

}  // namespace
