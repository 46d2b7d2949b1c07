// The board model of shipped levels in the game scene, as the game builds them: it lists the
// pieces in the order the scene holds them (so the colours drawn and the screws the autoplay
// and the hint choose are the ones they always were), and while the autoplay clears the board
// it keeps holding what the pieces themselves know.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelSession.h"
#include "puzzle/Autoplay.h"
#include "puzzle/BoardModel.h"
#include "services/save/SaveManager.h"
#include "tests/puzzle/BoardModelMatch.h"

namespace {

std::filesystem::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

class ShippedBoardTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        RegisterGameContentTypes();
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        std::vector<engine::content::Error> errors;
        ASSERT_TRUE(session.LoadScene(errors) && session.LoadLevel(GetParam(), errors))
            << engine::content::JoinErrors(errors, "; ");
        session.Step(Autoplay::kSettleFrames);
        board = session.level()->GetComponent<BoardModel>();
        ASSERT_TRUE(board);
    }

    bool Cleared() const {
        for (size_t t = 0; t < board->TileCount(); ++t)
            if (!board->LinksOfTile(t).left) return false;
        return true;
    }

    engine::ScopedLogCapture quiet;
    engine::Runtime runtime;
    LevelSession session{runtime, ShippedContent()};
    const BoardModel* board = nullptr;
};

TEST_P(ShippedBoardTest, ListsThePiecesInTheScenesOrderAndFollowsThemToTheEnd) {
    ASSERT_TRUE(board->Settled());
    EXPECT_EQ(board->Tiles(), runtime.scenes().FindObjectsOfType<TileController>());
    EXPECT_EQ(board->Screws(), runtime.scenes().FindObjectsOfType<ScrewController>());
    EXPECT_EQ(board->RegisteredTileCount(), board->TileCount());
    boardcheck::ExpectModelMatchesPieces(*board);

    Autoplay player(runtime);
    player.UseInput(GameSceneContext::ActiveBound<InputController>(runtime));
    for (int f = Autoplay::kSettleFrames; f < 3600 && !Cleared(); ++f) {
        const bool tapped = player.BeforeFrame(f, board);
        session.Step();
        if (tapped) boardcheck::ExpectModelMatchesPieces(*board);
        if (HasFailure()) return;
    }
    EXPECT_TRUE(Cleared());
}

// The first level, one of the hand-made ones, and the shipped level with the most pieces.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedBoardTest,
                         ::testing::Values("levels/Level01.json", "levels/Level09.json",
                                           "levels/Gen090.json"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(7, name.size() - 12);
                         });

}  // namespace
