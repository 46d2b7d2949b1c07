// Checking a whole content folder, as content_check does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Validate.h"
#include "tests/engine/content/TestTypes.h"

using engine::content::Error;
using engine::content::ValidateContentTree;
using ::testing::UnorderedElementsAre;

namespace {

// Holds the folders good, bad and limits. It must hold no folder called none, which
// MissingFolderIsAnError relies on.
const std::filesystem::path kFixtures = CONTENT_FIXTURES;

// Turns errors into their full text, so the tests compare file, place and message at once and a
// failure prints something readable.
std::vector<std::string> Lines(const std::vector<Error>& errors) {
    std::vector<std::string> out;
    for (const Error& e : errors)
        out.push_back(e.ToString());
    return out;
}

TEST(ValidateTest, GoodFolderHasNoErrors) {
    contenttest::RegisterContentTestTypes();
    std::vector<Error> errors = ValidateContentTree(kFixtures / "good");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(Lines(errors));
}

TEST(ValidateTest, BadFolderReportsEveryBrokenFileOnce) {
    // The whole list must match in any order, so an extra line fails as surely as a lacking one. A
    // broken scene gives two lines: its own fault, then the build.json entry that names it. Scene
    // 0 has the bad moveDirection, scene 1 does not exist.
    EXPECT_THAT(
        Lines(ValidateContentTree(kFixtures / "bad")),
        UnorderedElementsAre(
            "scenes/Main.json: /objects/0/components/0/moveDirection: 'Diagonal' is not a "
            "member of Direction",
            "build.json: /scenes/0: scene 'scenes/Main.json' could not be loaded",
            "scenes/Missing.json: no such file in the content folder",
            "build.json: /scenes/1: scene 'scenes/Missing.json' could not be loaded",
            "config/Settings.json: /levelNoToLoopFrom: expected an integer",
            "templates/Broken.json: line 3, column 22: syntax error while parsing object key - "
            "unexpected '}'; expected string literal",
            "templates/Screw.json: /objects/0/components/0/model: no object with id 'nowhere' in "
            "this file"));
}

// Each of these once ended content_check with an uncaught exception or passed it and then
// hung the game; every one is reported and the check goes on to the next file.
TEST(ValidateTest, LimitsFolderReportsEachProblemWithoutStopping) {
    // Outside.json gives four lines, two for each object: the path is refused, then the instance
    // that needed it fails. One path climbs out with "..", the other is absolute. 1e999 overflows
    // because a double ends near 1.8e308.
    EXPECT_THAT(
        Lines(ValidateContentTree(kFixtures / "limits")),
        UnorderedElementsAre(
            "config/HugeNumber.json: line 1, column 64: number overflow parsing '1e999'",
            "KindNotAString.json: /kind: expected \"kind\": \"template\", \"scene\" or "
            "\"asset\"",
            "scenes/Rays.json: /objects/0/components/0/numberOfRays: 'numberOfRays' lies in 1 to "
            "64",
            "scenes/Outside.json: '../good/templates/Screw.json' is not a path inside the "
            "content folder",
            "scenes/Outside.json: /objects/0/instance: template '../good/templates/Screw.json' "
            "could not be loaded",
            "scenes/Outside.json: '/etc/hostname' is not a path inside the content folder",
            "scenes/Outside.json: /objects/1/instance: template '/etc/hostname' could not be "
            "loaded"));
}

TEST(ValidateTest, MissingFolderIsAnError) {
    // No exception and exactly one error; the wording is left open.
    EXPECT_EQ(ValidateContentTree(kFixtures / "none").size(), 1u);
}

}  // namespace
