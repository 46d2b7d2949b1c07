/*
 * Adds clips to the shared library and checks that the first one under a name is kept, that a
 * second one or a null is turned down, and that lookup minds upper and lower case.
 */
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"

using engine::audio::AudioClip;
using engine::audio::ClipLibrary;

namespace {

std::shared_ptr<const AudioClip> Named(const char* name, size_t samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(samples);
    return clip;
}

TEST(ClipLibraryTest, TheFirstClipOfANameStays) {
    ClipLibrary& library = ClipLibrary::Instance();
    EXPECT_TRUE(library.Add(Named("ClipLibraryTest.Pop", 10)));
    EXPECT_FALSE(library.Add(Named("ClipLibraryTest.Pop", 20)));
    ASSERT_TRUE(library.Has("ClipLibraryTest.Pop"));
    // Still 10 samples and not 20, so the refused clip did not replace the first.
    EXPECT_EQ(library.Find("ClipLibraryTest.Pop")->samples.size(), 10u);
    EXPECT_FALSE(library.Has("clipLibraryTest.pop"));  // names are exact
    EXPECT_FALSE(library.Add(nullptr));
}

}  // namespace
