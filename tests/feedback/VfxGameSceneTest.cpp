// The game scene's effects on a shipped level: dust at a screw's head when a tap takes it
// out, sparkles over each plank as it leaves, and none of them left once the level is won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "core/GameEventHub.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "feedback/GameEffects.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelSession.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace {

constexpr const char* kLevel = "levels/Level01.json";

// The environment variable wins over the compiled-in path, even when it is set to an empty string.
std::filesystem::path ContentRoot() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

// Each distinct copy of an effect seen at the scene's root, frame after frame.
class EffectWatch {
public:
    EffectWatch(engine::Runtime& runtime, const char* name) : runtime_(runtime), name_(name) {}

    // The copies that appeared since the last call.
    std::vector<engine::GameObject*> New() {
        // A copy that appears and vanishes between two calls is missed, so a caller that wants
        // them all has to ask after every frame.
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* copy : Live()) {
            bool known = false;
            for (const auto& s : seen_)
                known = known || s == copy;
            if (known) continue;
            // Entries are not removed when a copy is destroyed, which lets Seen report how many
            // there have been, not how many remain.
            seen_.emplace_back(copy);
            out.push_back(copy);
        }
        return out;
    }
    std::vector<engine::GameObject*> Live() const {
        std::vector<engine::GameObject*> out;
        // Only scene roots with exactly this name count; a copy parented under another object
        // would not be found.
        for (const auto& root : runtime_.scenes().GetActiveScene().roots())
            if (root->name() == name_) out.push_back(root.get());
        return out;
    }
    size_t Seen() const { return seen_.size(); }

private:
    engine::Runtime& runtime_;
    std::string name_;
    std::vector<engine::Ref<engine::GameObject>> seen_;
};

class VfxGameSceneTest : public ::testing::Test {
protected:
    VfxGameSceneTest() {
        RegisterGameContentTypes();
        // A scratch store keeps the player's real save out of the test.
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(11);
    }
    void SetUp() override {
        std::vector<engine::content::Error> errors;
        // The level is loaded only if the scene was. This is in SetUp because a fatal assertion
        // cannot be used in a constructor.
        ASSERT_TRUE(session.LoadScene(errors) && session.LoadLevel(kLevel, errors))
            << engine::content::JoinErrors(errors);
        session.Step(Autoplay::kSettleFrames);
    }
    // Finds a screw that the rules allow out and that a tap at its screen point really hits. Null
    // means there is none, so callers have to check.
    ScrewController* FreeScrew() {
        Autoplay player(runtime);
        player.UseInput(GameSceneContext::ActiveBound<InputController>(runtime));
        for (ScrewController* s : runtime.scenes().FindObjectsOfType<ScrewController>())
            if (s->CanComeOut() && player.TapReaches(*s)) return s;
        return nullptr;
    }

    engine::ScopedLogCapture log;  // keeps the game's info lines out of the output
    engine::Runtime runtime;
    // The session is built on the runtime, so it is declared after it and destroyed before it.
    LevelSession session{runtime, ContentRoot()};
    EffectWatch puffs{runtime, GameEffects::SCREW_PUFF};
    EffectWatch sparkles{runtime, GameEffects::TILE_SPARKLE};
};

TEST_F(VfxGameSceneTest, ATappedOutScrewPuffsDustAtItsHeadOnTheCamerasSide) {
    EXPECT_TRUE(puffs.New().empty());
    ScrewController* screw = FreeScrew();
    ASSERT_NE(screw, nullptr);
    // Read before the tap, because the screw may move once it starts coming out.
    glm::vec3 head = screw->transform()->position();
    session.Tap(Autoplay::ScreenPointOf(*screw));
    session.Step();

    std::vector<engine::GameObject*> made = puffs.New();
    ASSERT_EQ(made.size(), 1u);
    glm::vec3 at = made[0]->transform()->position();
    EXPECT_NEAR(at.x, head.x, 1e-3f);
    EXPECT_NEAR(at.y, head.y, 1e-3f);
    // A smaller z is nearer the camera, so the puff has to sit more than 0.1 in front of the head.
    EXPECT_LT(at.z, head.z - 0.1f);  // the camera looks along +z
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "vfx"));

    // A screw that already came out gives no second puff.
    session.Tap(Autoplay::ScreenPointOf(*screw));
    session.Step();
    EXPECT_TRUE(puffs.New().empty());
}

TEST_F(VfxGameSceneTest, EveryPlankSparklesAsItLeavesAndAWonLevelLeavesNoEffectBehind) {
    // Counted before play starts, since planks leave the board as the level is solved.
    size_t tiles = runtime.scenes().FindObjectsOfType<TileController>().size();
    ASSERT_GT(tiles, 0u);
    // Only the address matters: it identifies these listeners when they are removed.
    int token = 0;
    int clicks = 0;
    int wins = 0;
    std::vector<glm::vec3> leftFrom;
    GameEventHub::ClickedScrewEvent.AddListener(engine::Delegate<ScrewController*>::FromLambda(
        [&](ScrewController*) { ++clicks; }, &token));
    // The position is taken at the moment of removal, to be compared with the sparkles of that
    // frame.
    GameEventHub::TileRemovedEvent.AddListener(engine::Delegate<TileController*>::FromLambda(
        [&](TileController* t) { leftFrom.push_back(t->transform()->position()); }, &token));
    GameEventHub::GameSuccessEvent.AddListener(
        engine::Delegate<>::FromLambda([&] { ++wins; }, &token));

    Autoplay player(runtime);
    player.UseInput(GameSceneContext::ActiveBound<InputController>(runtime));
    size_t misplaced = 0;
    // Play is capped at 3600 frames, a minute at 60 per second, so an unsolved level ends the loop
    // instead of hanging it.
    for (int f = 0; f < 60 * 60 && wins == 0; ++f) {
        // The player acts before the step, so its input is handled within the same frame.
        player.BeforeFrame(f, session.level()->GetComponent<BoardModel>());
        session.Step();
        // The result is dropped on purpose: the call records new puffs for the Seen count below.
        puffs.New();
        for (engine::GameObject* sparkle : sparkles.New()) {
            glm::vec3 at = sparkle->transform()->position();
            bool over = false;
            // A sparkle may match any plank removed so far, as several can leave in one frame. It
            // has to share the plank's x and y and lie more than 0.1 nearer the camera.
            for (glm::vec3 p : leftFrom)
                over = over || (std::abs(at.x - p.x) < 1e-3f && std::abs(at.y - p.y) < 1e-3f &&
                                at.z < p.z - 0.1f);
            if (!over) ++misplaced;
        }
    }
    // Two more seconds let the last effects run out before the scene is checked for leftovers.
    session.Step(static_cast<int>(2.0f / LevelSession::kFrame));
    // The listeners refer to locals of this test while the hub outlives it, so they are removed
    // before any fatal assertion can return early. A null lambda is enough, since removal goes by
    // the token.
    GameEventHub::ClickedScrewEvent.RemoveListener(
        engine::Delegate<ScrewController*>::FromLambda(nullptr, &token));
    GameEventHub::TileRemovedEvent.RemoveListener(
        engine::Delegate<TileController*>::FromLambda(nullptr, &token));
    GameEventHub::GameSuccessEvent.RemoveListener(engine::Delegate<>::FromLambda(nullptr, &token));

    ASSERT_EQ(wins, 1);
    // Each screw click gives one puff and each plank one sparkle, with none doubled or skipped.
    EXPECT_EQ(puffs.Seen(), static_cast<size_t>(clicks));
    EXPECT_EQ(sparkles.Seen(), tiles);
    EXPECT_EQ(leftFrom.size(), tiles);
    EXPECT_EQ(misplaced, 0u);
    // Seen counts past copies, while Live looks at the scene now, where none may remain.
    EXPECT_TRUE(puffs.Live().empty());
    EXPECT_TRUE(sparkles.Live().empty());
}

}  // namespace
