// The board in the real game scene reaches the game around it through the scene's bindings:
// a tapped screw plays the "Screw" haptic before the screw's event and leaves its puff in the
// scene, and the last plank's removal reaches the game manager one second later, as the
// completion delay says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "core/GameEventHub.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/haptics/HapticDevice.h"
#include "feedback/PuzzleFeedback.h"
#include "flow/GameManager.h"
#include "flow/LevelSession.h"
#include "levelkit/ScratchContent.h"
#include "puzzle/Autoplay.h"
#include "puzzle/LevelCompleteChecker.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the macro of the same name compiled in, so another content
// folder can be tried without a rebuild.
fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// One plank held by two screws, at x -1 and x 1 on its own height y 2. One tap leaves it pinned
// and the second frees it, so this level has a single removal, which is also its last.
constexpr const char* kLevel = R"({"kind": "template", "objects": [{"name": "One", "children": [
  {"instance": "templates/Board.json"},
  {"name": "Layer 0", "position": [0, 0, -0.27], "children": [
    {"instance": "templates/Plank3.json", "name": "Tile A", "position": [0, 2, 0]},
    {"instance": "templates/Screw.json", "name": "Screw A1", "position": [-1, 2, 0]},
    {"instance": "templates/Screw.json", "name": "Screw A2", "position": [1, 2, 0]}]}]}]})";

class GameSceneBindingsTest : public ::testing::Test {
protected:
    // The recorder is in place before the scene loads, and the level file is written into the
    // scratch root before LoadLevel reads it by the same relative path.
    void SetUp() override {
        engine::haptics::SetDevice(haptics);
        RegisterGameContentTypes();
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        std::ofstream(content.root() / "levels/One.json") << kLevel;
        std::vector<engine::content::Error> errors;
        // The level is not tried when the scene fails to load, and the message prints the errors
        // of whichever step failed. A fatal failure here makes gtest skip the test body, so the
        // tests may index screws freely.
        ASSERT_TRUE(session.LoadScene(errors) && session.LoadLevel("levels/One.json", errors))
            << engine::content::JoinErrors(errors, "; ");
        session.Step(Autoplay::kSettleFrames);
        screws = runtime.scenes().FindObjectsOfType<ScrewController>();
        ASSERT_EQ(screws.size(), 2u);
    }
    // The device is set globally and not through the runtime, so without this a later test would
    // go on recording into this test's device.
    void TearDown() override { engine::haptics::SetDevice(nullptr); }

    size_t RootCount() { return runtime.scenes().GetActiveScene().roots().size(); }

    engine::ScopedLogCapture quiet;
    std::shared_ptr<engine::haptics::RecordingHapticDevice> haptics =
        std::make_shared<engine::haptics::RecordingHapticDevice>();
    // Declaration order matters from here: session is built from runtime and content.root(), so
    // both must come before it, and it is destroyed before either.
    ScratchContent content{ShippedContent()};
    engine::Runtime runtime;
    LevelSession session{runtime, content.root()};
    std::vector<ScrewController*> screws;
};

TEST_F(GameSceneBindingsTest, ATappedScrewGivesItsHapticBeforeItsEventAndLeavesItsPuff) {
    // The cast gives null both for a missing feedback and for one of another type, so either fails
    // the check.
    for (ScrewController* s : screws)
        EXPECT_NE(dynamic_cast<PuzzleFeedback*>(s->feedback.get()), nullptr) << s->name();
    auto* tile = runtime.scenes().FindObjectOfType<TileController>();
    ASSERT_TRUE(tile);
    EXPECT_NE(dynamic_cast<PuzzleFeedback*>(tile->feedback.get()), nullptr);

    // Filled in when the event arrives. A haptic played after the event would leave 0 here, and so
    // would an event that never came, so the later check for 1 covers both the order and the
    // arrival.
    size_t hapticsAtEvent = 0;
    int token = 0;
    auto atEvent = engine::Delegate<ScrewController*>::FromLambda(
        [&](ScrewController*) { hapticsAtEvent = haptics->calls.size(); }, &token);
    GameEventHub::ClickedScrewEvent.AddListener(atEvent);
    const size_t rootsBefore = RootCount();
    screws[0]->OnTouch();
    // The listener captures locals by reference while the event outlives the test, so it has to go
    // before they do.
    GameEventHub::ClickedScrewEvent.RemoveListener(atEvent);
    EXPECT_EQ(hapticsAtEvent, 1u);
    // The total is still one, so nothing after the event played a second haptic.
    EXPECT_EQ(haptics->calls.size(), 1u);
    EXPECT_EQ(RootCount(), rootsBefore + 1) << "the puff goes to the scene's root";
}

TEST_F(GameSceneBindingsTest, TheLastRemovalReachesTheGameManagerAfterTheCompletionDelay) {
    auto* manager = runtime.scenes().FindObjectOfType<Managers::GameManager>();
    ASSERT_TRUE(manager);
    // The manager has to be in play first, so that Finished at the end is a change the win made.
    manager->State(Managers::GameState::Playıng);
    // Zero stands for not seen yet.
    uint64_t removedAt = 0, wonAt = 0;
    int token = 0;
    auto removed = engine::Delegate<TileController*>::FromLambda(
        [&](TileController*) { removedAt = engine::Time::frameCount(); }, &token);
    auto won = engine::Delegate<>::FromLambda([&] { wonAt = engine::Time::frameCount(); }, &token);
    GameEventHub::TileRemovedEvent.AddListener(removed);
    GameEventHub::GameSuccessEvent.AddListener(won);
    for (ScrewController* s : screws)
        s->OnTouch();
    // Rounded, not truncated: a quotient that comes out as 59.999 in floating point must give 60
    // frames, not 59.
    const int delayFrames = static_cast<int>(
        std::lround(LevelCompleteChecker::kCompletionDelay / LevelSession::kFrame));
    // Two frames more than the delay, so a call that lands one frame late is still seen.
    session.Step(delayFrames + 2);
    GameEventHub::TileRemovedEvent.RemoveListener(removed);
    GameEventHub::GameSuccessEvent.RemoveListener(won);
    // Both frames must be known before the subtraction below: they are unsigned, and a wonAt still
    // at 0 would wrap to a huge number.
    ASSERT_NE(removedAt, 0u);
    ASSERT_NE(wonAt, 0u);
    // Measured from the removal itself, not from the taps, with one frame of tolerance either way:
    // for a delay of 60 frames, 59 to 61 pass.
    EXPECT_NEAR(static_cast<double>(wonAt - removedAt), delayFrames, 1.0);
    EXPECT_EQ(manager->State(), Managers::GameState::Finished);
}

}  // namespace
