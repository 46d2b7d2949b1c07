#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using Managers::GameManager;

// Two tiles, each pinned by its own screw; the checker is there before them.
class CompletionTest : public PuzzleWorld {
protected:
    CompletionTest() {
        checker = AddChecker();
        a = Pinned("A", 0, &sa);
        b = Pinned("B", 3, &sb);
        GameManager::I();
    }
    TileController* Pinned(const std::string& name, float x, ScrewController** screw) {
        TileSpec desc;
        desc.position = {x, 0, 0};
        desc.size = {1, 1, 0.25f};
        *screw = Screw("Screw " + name, {x, 0, 0});
        return Tile(name, desc);
    }
    LevelCompleteChecker* checker;
    TileController *a, *b;
    ScrewController *sa, *sb;
    // Every call of LevelCompleted() shows: the won panel is asked for, and the game is put
    // back after each one.
    int completions = 0;
    Listen<> counting{Managers::UIManager::OnStateChange, [this] {
                          if (Managers::UIManager::I().State() != Managers::UIState::Won) return;
                          ++completions;
                          GameManager::I().Reset();
                          Managers::UIManager::I().SetState(Managers::UIState::Init);
                      }};
};

TEST_F(CompletionTest, CompletesOneSecondOfRealTimeAfterTheLastRemoval) {
    for (float timeScale : {1.0f, 0.0f}) {
        completions = 0;
        Settle();
        ASSERT_EQ(checker->TileCount(), 2u);
        sa->OnTouch();
        Wait(0.5f);
        engine::Time::SetTimeScale(timeScale);
        sb->OnTouch();
        Wait(1.0f - 2 * kDt);
        EXPECT_EQ(completions, 0) << timeScale;
        Wait(3 * kDt);
        EXPECT_EQ(completions, 1) << timeScale;
        Wait(2.0f);
        EXPECT_EQ(completions, 1) << timeScale;
        engine::Time::SetTimeScale(1.0f);
        Wait(3.0f);
        if (timeScale == 1.0f) {  // a second level of the same shape
            a = Pinned("A2", 0, &sa);
            b = Pinned("B2", 3, &sb);
        }
    }
}

TEST_F(CompletionTest, OnlyTheRemovalThatEmptiesTheListSchedulesACall) {
    b->AddBlockerTile(a);
    engine::DestroyImmediate(sb->gameObject());
    Settle();
    sa->OnTouch();  // frees A, and B with it
    ASSERT_TRUE(b->IsRemoved());
    Wait(2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(CompletionTest, StrayRemovalsScheduleAnotherCallOnlyOnAnEmptyList) {
    TileController* stray = Tile("Stray");
    stray->gameObject()->SetActive(false);  // never starts, so never registers
    Settle();
    ASSERT_EQ(checker->TileCount(), 2u);
    GameEventHub::TileRemovedEvent.Invoke(stray);  // list not empty: nothing
    EXPECT_EQ(checker->TileCount(), 2u);
    sa->OnTouch();
    sb->OnTouch();
    GameEventHub::TileRemovedEvent.Invoke(stray);  // list empty: one more call
    Wait(1.1f);
    EXPECT_EQ(completions, 2);
}

TEST_F(CompletionTest, ATileRegisteredTwiceKeepsTheLevelOpen) {
    Settle();
    GameEventHub::SendTileLevelListEvent.Invoke(a);
    ASSERT_EQ(checker->TileCount(), 3u);
    sa->OnTouch();
    sb->OnTouch();
    Wait(3.0f);
    EXPECT_EQ(checker->TileCount(), 1u);
    EXPECT_EQ(completions, 0);
}

TEST_F(CompletionTest, TilesThatStartWhileTheCheckerIsOffAreNotCounted) {
    checker->SetEnabled(false);
    Settle();
    checker->SetEnabled(true);
    sa->OnTouch();
    EXPECT_EQ(checker->TileCount(), 0u);
    Wait(1.1f);
    EXPECT_EQ(completions, 1);  // the list was empty: the first removal completes the level
}

using GameManagerTest = PuzzleWorld;

TEST_F(GameManagerTest, IgnoresASecondCompletion) {
    int successes = 0, won = 0;
    Listen<> success(GameEventHub::GameSuccessEvent, [&] { ++successes; });
    Listen<> levelWon(Managers::UIManager::OnStateChange, [&] { ++won; });
    GameManager::I().LevelCompleted();
    GameManager::I().LevelCompleted();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(GameManager::I().State(), Managers::GameState::Finished);
}

}  // namespace
}  // namespace puzzletest
