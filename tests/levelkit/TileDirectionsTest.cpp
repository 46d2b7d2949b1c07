// A tile's slide direction stated once: shipped levels rewritten to state only the tiles'
// direction build the same boards (the same blockers found by the same rays) and play the same
// as the files that state it twice; a file whose two statements disagree does not build, and
// says which file and which tile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "flow/LevelSession.h"
#include "levelkit/LevelAnalysis.h"
#include "puzzle/Autoplay.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"
#include "tests/services/sdk/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Holds the leading comma and space too, so cutting it out leaves valid JSON. It is matched as
// plain text, so a change in how level files are spaced would make it miss; SetUp asserts that it
// is found.
constexpr const char* kChecker = R"(, "Checker:FrontChecker.direction": "Right")";

fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// A file that cannot be opened gives an empty string, which the assertion in SetUp then reports.
std::string Read(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Works on its own copy of the text. After an erase the search goes on from the same position,
// where the following text now begins. The part must not be empty, or it would be found again
// without end.
std::string Without(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// What a settled board found: per tile and per screw, the tiles in its way.
using Blockers = std::map<std::string, std::set<std::string>>;

// The blockers are filled in only when built is true; otherwise the errors tell why loading
// stopped.
struct Built {
    Blockers blockers;
    std::vector<engine::content::Error> errors;
    bool built = false;
};

// Records names, not pointers, because the boards compared come from separate runtimes with their
// own objects. Looking the item up first creates its entry, so a piece with no blockers still
// counts in the comparison. Null blockers are skipped.
template <class T>
void Note(Blockers& out, const T* item) {
    std::set<std::string>& names = out[item->gameObject()->name()];
    for (const auto& blocker : item->Blockers())
        if (blocker) names.insert(blocker->gameObject()->name());
}

// Each call uses a fresh runtime and a scratch save store, chosen before anything loads, so
// neither an earlier build nor saved progress carries over. The result holds only names and
// errors, so it can outlive the runtime.
Built Build(const fs::path& root, const std::string& path) {
    engine::Runtime runtime;
    LevelSession session(runtime, root);
    Vellmark::SaveManager::SaveManager::UseScratchStore();
    Built result;
    // The level goes into the loaded scene, so it is not tried when the scene fails.
    result.built = session.LoadScene(result.errors) && session.LoadLevel(path, result.errors);
    if (!result.built) return result;
    // The blockers are read after the settling frames, as a board just loaded has not yet had a
    // frame to look for them.
    session.Step(Autoplay::kSettleFrames);
    for (const TileController* tile : runtime.scenes().FindObjectsOfType<TileController>())
        Note(result.blockers, tile);
    for (const ScrewController* screw : runtime.scenes().FindObjectsOfType<ScrewController>())
        Note(result.blockers, screw);
    return result;
}

class TileDirectionsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        RegisterGameContentTypes();
        fs::copy(ShippedContent(), root, fs::copy_options::recursive);
        // The copy has to be in place first, as this reads from it. The unchanged text is kept for
        // the test that makes the two statements disagree.
        twice = Read(root / "levels" / GetParam());
        ASSERT_NE(twice.find(kChecker), std::string::npos) << "a level that states it twice";
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement.
        std::ofstream(root / "levels/Once.json") << Without(twice, kChecker);
    }

    engine::ScopedLogCapture quiet;
    // Must stay above root, which is initialised from its path.
    Vellmark::Sdk::Testing::ScratchDir scratch;
    fs::path root = scratch.Path();
    std::string twice;
};

TEST_P(TileDirectionsTest, StatedOnceBuildsTheBoardThatStatedTwiceDoes) {
    Built both = Build(root, std::string("levels/") + GetParam());
    Built once = Build(root, "levels/Once.json");
    ASSERT_TRUE(both.built) << engine::content::JoinErrors(both.errors);
    ASSERT_TRUE(once.built) << engine::content::JoinErrors(once.errors);
    // Two boards without a single blocker would also compare equal, so the total has to be above
    // zero for the comparison to mean anything.
    size_t blocked = 0;
    for (const auto& [name, blockers] : both.blockers)
        blocked += blockers.size();
    EXPECT_GT(blocked, 0u) << "a board where the rays find something";
    EXPECT_EQ(once.blockers, both.blockers);
}

// Equal taps and an equal longest cascade ask for more than two wins: the two games must also have
// gone alike.
TEST_P(TileDirectionsTest, StatedOnceIsWonAsStatedTwiceIs) {
    AutoplayResult both = AutoplayLevel(root, std::string("levels/") + GetParam(), 60.0f);
    AutoplayResult once = AutoplayLevel(root, "levels/Once.json", 60.0f);
    EXPECT_TRUE(both.won) << both.failure;
    EXPECT_EQ(once.won, both.won) << once.failure;
    EXPECT_EQ(once.taps, both.taps);
    EXPECT_EQ(once.longestCascade, both.longestCascade);
}

TEST_P(TileDirectionsTest, TwoThatDisagreeAreRefusedNamingTheFileAndTheTile) {
    // The first tile's check turned to look the way its tile slides, not the mirror of it.
    std::string text = twice;
    // Only the first match is changed, so one tile is at odds with itself and exactly one error is
    // expected.
    const size_t at = text.find(kChecker);
    text.replace(at, std::string(kChecker).size(), R"(, "Checker:FrontChecker.direction": "Left")");
    std::ofstream(root / "levels/Disagree.json") << text;
    // Searches backwards from the override for the nearest name, which is that of the tile holding
    // it. The searched text is 9 characters long, so adding 9 lands on the name's first letter;
    // the name then runs to the next quote.
    const size_t nameAt = text.rfind(R"("name": ")", at) + 9;
    const std::string tile = text.substr(nameAt, text.find('"', nameAt) - nameAt);

    Built built = Build(root, "levels/Disagree.json");
    EXPECT_FALSE(built.built);
    ASSERT_EQ(built.errors.size(), 1u) << engine::content::JoinErrors(built.errors);
    const std::string message = built.errors.front().ToString();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the file's path.
    EXPECT_EQ(message.rfind("levels/Disagree.json: ", 0), 0u) << message;
    EXPECT_NE(message.find("tile '" + tile + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("disagree"), std::string::npos) << message;
    // The level checker has to refuse the same file, not only the session used by Build.
    EXPECT_FALSE(AnalyzeLevel(root, "levels/Disagree.json").errors.empty());
}

// A small board, a middling one and one of the largest.
INSTANTIATE_TEST_SUITE_P(Shipped, TileDirectionsTest,
                         ::testing::Values("Gen003.json", "Gen088.json", "Gen050.json"),
                         [](const auto& info) {
                             // Test names may not contain a dot, so "Gen003.json" is cut to
                             // "Gen003".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
