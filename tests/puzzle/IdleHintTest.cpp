// The idle hint on a real game scene: after the idle time a free screw pulses until the next
// press; the setting switches it off; the screw it picks is the one whose tap frees a plank.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "flow/LevelSession.h"
#include "flow/VellmarkConfig.h"
#include "levelkit/ScratchContent.h"
#include "puzzle/Autoplay.h"
#include "puzzle/IdleHint.h"
#include "puzzle/ScrewController.h"
#include "services/save/SaveManager.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// Tile A (two screws) and Tile B (one screw), side by side, both free.
constexpr const char* kLevel =
    R"({"kind": "template", "objects": [{"name": "Hint", "components": [{"type": "BoardModel"}], "children": [
  {"instance": "templates/Board.json"},
  {"name": "Layer 0", "position": [0, 0, -0.27], "children": [
    {"instance": "templates/Plank3.json", "name": "Tile A", "position": [0, 2, 0]},
    {"instance": "templates/Screw.json", "name": "Screw A1", "position": [-1, 2, 0]},
    {"instance": "templates/Screw.json", "name": "Screw A2", "position": [1, 2, 0]},
    {"instance": "templates/Plank2.json", "name": "Tile B", "position": [0, -2, 0]},
    {"instance": "templates/Screw.json", "name": "Screw B", "position": [0.5, -2, 0]}]}]}]})";

constexpr float kIdleSeconds = 2.0f;
constexpr int kIdleFrames = static_cast<int>(kIdleSeconds / LevelSession::kFrame);

class IdleHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameContentTypes();
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        std::ofstream(content.root() / "levels/Hint.json") << kLevel;
        std::vector<engine::content::Error> errors;
        ASSERT_TRUE(session.LoadScene(errors) && session.LoadLevel("levels/Hint.json", errors))
            << engine::content::JoinErrors(errors, "; ");
        config = session.assets().Load<VellmarkConfig>("config/VellmarkConfig.json", errors);
        ASSERT_TRUE(config);
        config->idleHintEnabled = true;
        config->idleHintSeconds = kIdleSeconds;
        auto* manager = runtime.scenes().FindObjectOfType<Managers::GameManager>();
        ASSERT_TRUE(manager);
        manager->State(Managers::GameState::Playıng);  // as the level start leaves it
        hint = runtime.scenes().FindObjectOfType<IdleHint>();
        ASSERT_TRUE(hint);
        session.Step(Autoplay::kSettleFrames);
    }

    ScrewController* Screw(const std::string& name) {
        for (ScrewController* s : runtime.scenes().FindObjectsOfType<ScrewController>())
            if (s->name() == name) return s;
        return nullptr;
    }

    // The largest departure of the screw's model from its rest scale over some frames.
    float Swing(ScrewController* screw, int frames) {
        float most = 0;
        for (int f = 0; f < frames; ++f) {
            session.Step();
            most = std::max(most, std::abs(screw->model->localScale().x - 1.0f));
        }
        return most;
    }

    engine::ScopedLogCapture quiet;
    ScratchContent content{ShippedContent()};
    engine::Runtime runtime;
    LevelSession session{runtime, content.root()};
    std::shared_ptr<VellmarkConfig> config;
    IdleHint* hint = nullptr;
};

TEST_F(IdleHintTest, AFreeScrewPulsesAfterTheIdleTimeAFewTimesThenRests) {
    session.Step(kIdleFrames - Autoplay::kSettleFrames - 5);
    EXPECT_EQ(hint->Hinted(), nullptr);
    session.Step(10);
    ScrewController* hinted = hint->Hinted();
    ASSERT_NE(hinted, nullptr);
    EXPECT_TRUE(hinted->CanComeOut());
    int pulseFrames = static_cast<int>(IdleHint::kPulseEvery / LevelSession::kFrame);
    EXPECT_GT(Swing(hinted, pulseFrames), 0.05f);
    EXPECT_GT(Swing(hinted, pulseFrames), 0.05f);  // repeated, not a single punch
    EXPECT_EQ(hint->Hinted(), hinted);
    // Then it rests at its own scale, so a board left alone goes still, until a press.
    Swing(hinted, pulseFrames * (IdleHint::kMostPulses - 2));
    EXPECT_FLOAT_EQ(Swing(hinted, pulseFrames * 3), 0.0f);
    session.Tap({5, 5});
    session.Step(kIdleFrames + 10);
    EXPECT_GT(Swing(hinted, pulseFrames), 0.05f) << "a press starts the wait and the hint anew";
}

// Screw B frees its plank at once; either screw of Tile A leaves the plank pinned.
TEST_F(IdleHintTest, PicksTheScrewWhoseTapFreesAPlank) {
    session.Step(kIdleFrames);
    EXPECT_EQ(hint->Hinted(), Screw("Screw B"));
}

TEST_F(IdleHintTest, APressStopsThePulseAtItsRestScaleAndRestartsTheWait) {
    session.Step(kIdleFrames + 10);  // mid-punch
    ScrewController* hinted = hint->Hinted();
    ASSERT_NE(hinted, nullptr);
    session.Tap({5, 5});  // a press on nothing: the board stays as it is
    session.Step();
    EXPECT_EQ(hint->Hinted(), nullptr);
    EXPECT_EQ(hinted->model->localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(Swing(hinted, kIdleFrames - 5), 0.0f);
    EXPECT_EQ(hint->Hinted(), nullptr);
    session.Step(10);
    EXPECT_NE(hint->Hinted(), nullptr);
}

TEST_F(IdleHintTest, TheSettingSwitchesItOff) {
    config->idleHintEnabled = false;
    session.Step(3 * kIdleFrames);
    EXPECT_EQ(hint->Hinted(), nullptr);
    for (const char* name : {"Screw A1", "Screw A2", "Screw B"})
        EXPECT_EQ(Screw(name)->model->localScale(), glm::vec3(1.0f)) << name;
}

// A hint asked for comes at once, even with the idle hint switched off, picks what the idle
// hint picks, and goes at the next press; outside play there is none to ask for.
TEST_F(IdleHintTest, AHintAskedForPulsesTheSameScrewAtOnceUntilAPress) {
    config->idleHintEnabled = false;
    ASSERT_EQ(hint->Choice(), Screw("Screw B"));
    ASSERT_TRUE(hint->HintNow());
    EXPECT_EQ(hint->Hinted(), Screw("Screw B"));
    EXPECT_GT(Swing(Screw("Screw B"), 10), 0.05f);
    session.Tap({5, 5});
    session.Step();
    EXPECT_EQ(hint->Hinted(), nullptr);
    EXPECT_EQ(Screw("Screw B")->model->localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(Swing(Screw("Screw B"), 2 * kIdleFrames), 0.0f) << "the setting holds again";

    runtime.scenes().FindObjectOfType<Managers::GameManager>()->State(
        Managers::GameState::Finished);
    EXPECT_EQ(hint->Choice(), nullptr);
    EXPECT_FALSE(hint->HintNow());
}

// The won panel is no time for a hint: nothing pulses once the level is over.
TEST_F(IdleHintTest, NothingPulsesOutsidePlay) {
    runtime.scenes().FindObjectOfType<Managers::GameManager>()->State(
        Managers::GameState::Finished);
    session.Step(2 * kIdleFrames);
    EXPECT_EQ(hint->Hinted(), nullptr);
}

// The hint keeps the game manager it found; a newcomer that takes over (the earlier one goes)
// is the one it asks from then on, whichever state each is in.
TEST_F(IdleHintTest, FollowsTheGameManagerThatTakesOver) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        auto* earlier = runtime.scenes().FindObjectOfType<Managers::GameManager>();
        ASSERT_NE(earlier, nullptr);
        earlier->State(playing ? Managers::GameState::Finished : Managers::GameState::Playıng);
        session.Step();
        auto* newcomer =
            engine::GameObject::Create("Newcomer")->AddComponent<Managers::GameManager>();
        newcomer->State(playing ? Managers::GameState::Playıng : Managers::GameState::Finished);
        session.Step(kIdleFrames + 10);
        EXPECT_EQ(runtime.scenes().FindObjectOfType<Managers::GameManager>(), newcomer);
        EXPECT_EQ(hint->Hinted() != nullptr, playing);
        session.Tap({5, 5});  // ends the hint and restarts the wait for the next case
        session.Step();
    }
}

}  // namespace
