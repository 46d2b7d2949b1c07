// The board model on a board small enough to read: what it holds once the board has settled,
// how it follows the board as pieces leave, and whom a removal reaches.
#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/BoardSolver.h"
#include "tests/puzzle/BoardModelMatch.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using D = FrontChecker::DirectionEnum;
using boardcheck::Names;

TileSpec Spec(glm::vec3 position, glm::vec3 size = {1, 1, 0.25f}) {
    TileSpec desc;
    desc.position = position;
    desc.size = size;
    return desc;
}

// From the camera's side, at x = 0 .. 3.5: the plank Cover lies over the screw SLow, which
// pins the small tile Low; SCover pins Cover at its far end. Side, pinned by nothing, waits
// for Cover to slide out of its way; Far and SFar stand apart. Every pin is found by contact
// and every blocker by a ray check wired as the level templates wire them.
class SmallBoard : public PuzzleWorld {
protected:
    SmallBoard() {
        AddHaptics();
        checker = AddChecker();
        low = Tile("Low", Spec({0, 0, 0}));
        cover = Tile("Cover", Spec({1.5f, 0, -0.5f}, {4, 0.9f, 0.25f}));
        side = Tile("Side", Spec({6, 0, -0.5f}));
        far = Tile("Far", Spec({-6, 0, 0}));
        sLow = Screw("SLow", {0, 0, 0});
        sCover = Screw("SCover", {3, 0, -0.5f});
        sFar = Screw("SFar", {-6, 0, 0});
        Eye(sLow->transform(), D::Up, {0, 0.02f, 0})
            ->onHitEvent.AddListener(sLow, &ScrewController::AddBlockerTile);
        Eye(side->transform(), D::Right, {-0.6f, 0, 0.125f})
            ->onHitEvent.AddListener(side, &TileController::AddBlockerTile);
    }

    FrontChecker* Eye(engine::Transform* on, D direction, glm::vec3 from) {
        auto* eye = engine::GameObject::Create("Checker", on)->AddComponent<FrontChecker>();
        eye->direction = direction;
        eye->numberOfRays = 1;
        eye->rayMainOffset_ = from;
        eye->layerMask_ = kTileMask;
        return eye;
    }

    Names TileNames(const std::vector<size_t>& indices) const {
        return boardcheck::TileNames(*board, indices);
    }
    Names ScrewNames(const std::vector<size_t>& indices) const {
        return boardcheck::ScrewNames(*board, indices);
    }
    const BoardModel::TileLinks& Of(const TileController* tile) const {
        return board->LinksOfTile(board->IndexOf(tile));
    }
    const BoardModel::ScrewLinks& Of(const ScrewController* screw) const {
        return board->LinksOfScrew(board->IndexOf(screw));
    }
    void ExpectModelMatchesPieces() const { boardcheck::ExpectModelMatchesPieces(*board); }

    LevelCompleteChecker* checker;
    TileController *low, *cover, *side, *far;
    ScrewController *sLow, *sCover, *sFar;
};

TEST_F(SmallBoard, SettlesOnceTheContactWindowsCloseAndHoldsWhatThePhysicsFound) {
    Step(2);
    EXPECT_FALSE(board->Settled()) << "the screws' contact windows are still open";
    Settle();
    ASSERT_TRUE(board->Settled());

    EXPECT_EQ(board->Tiles(), (std::vector<TileController*>{low, cover, side, far}));
    EXPECT_EQ(board->Screws(), (std::vector<ScrewController*>{sLow, sCover, sFar}));
    EXPECT_EQ(TileNames(Of(sLow).pins), Names{"Low"});
    EXPECT_EQ(TileNames(Of(sLow).blockers), Names{"Cover"});
    EXPECT_EQ(TileNames(Of(sCover).pins), Names{"Cover"});
    EXPECT_EQ(TileNames(Of(side).blockers), Names{"Cover"});
    EXPECT_TRUE(Of(side).pinnedBy.empty());
    EXPECT_EQ(TileNames(Of(cover).blocksTiles), Names{"Side"});
    EXPECT_EQ(ScrewNames(Of(cover).blocksScrews), Names{"SLow"});
    EXPECT_EQ(ScrewNames(Of(far).pinnedBy), Names{"SFar"});
    ExpectModelMatchesPieces();

    // The registrations the completion checker counts are the model's tiles.
    EXPECT_EQ(board->RegisteredTileCount(), board->TileCount());
    EXPECT_EQ(checker->TileCount(), board->TileCount());
}

TEST_F(SmallBoard, FollowsTheBoardAsAScrewComesOutAndAChainOfTilesLeaves) {
    Settle();

    sFar->OnTouch();  // Far's only screw: Far leaves, holding nothing up
    EXPECT_TRUE(Of(sFar).out);
    EXPECT_TRUE(Of(sFar).pins.empty());
    EXPECT_TRUE(Of(far).left);
    EXPECT_TRUE(Of(far).pinnedBy.empty());
    ExpectModelMatchesPieces();

    sCover->OnTouch();  // Cover goes, and Side, waiting only for it, goes inside its removal
    EXPECT_TRUE(Of(cover).left);
    EXPECT_TRUE(Of(side).left);
    EXPECT_TRUE(Of(cover).blocksTiles.empty());
    EXPECT_TRUE(Of(cover).blocksScrews.empty());
    EXPECT_TRUE(Of(side).blockers.empty());
    EXPECT_TRUE(Of(sLow).blockers.empty());
    EXPECT_TRUE(sLow->CanComeOut());
    ExpectModelMatchesPieces();
    SolverResult rest = BoardSolver(*board).Solve();
    EXPECT_TRUE(rest.clearable);
    ASSERT_EQ(rest.waves.size(), 1u);
    EXPECT_EQ(rest.waves[0].freeScrews, 1);
    EXPECT_EQ(rest.waves[0].tilesLeft, 1);

    sLow->OnTouch();
    EXPECT_TRUE(Of(low).left);
    EXPECT_EQ(checker->TileCount(), 0u);

    // Once the pieces are destroyed their indices stay, empty, and the lists skip them.
    Wait(3.5f);
    EXPECT_TRUE(board->Tiles().empty());
    EXPECT_TRUE(board->Screws().empty());
    EXPECT_EQ(board->Tile(board->TileCount() - 1), nullptr);
    EXPECT_EQ(board->TileCount(), 4u);
}

// The model listens for the whole board, where each piece used to: a removal is passed on to
// the pieces the tile was in the way of, and to no other.
TEST_F(SmallBoard, ARemovalReachesOnlyThePiecesItWasInTheWayOf) {
    Settle();
    sFar->OnTouch();
    EXPECT_EQ(board->PiecesTold(), 0u) << "Far was in no one's way";
    sCover->OnTouch();
    EXPECT_EQ(board->PiecesTold(), 2u) << "Cover was in the way of SLow and Side only";
}

// Listeners placed before and after the board hear a chain as they did when every piece
// listened for itself: the outer one from the first tile in, the inner one innermost first.
TEST_F(SmallBoard, AChainRaisesItsEventsNestedInTheOrderTheyAlwaysCameIn) {
    RemovalLog inner;  // subscribed after every piece
    Settle();
    sCover->OnTouch();
    EXPECT_EQ(inner.Names(), (Names{"Side", "Cover"}));
}

TEST_F(PuzzleWorld, ABoardListensOnlyWhileAPieceIsOnIt) {
    const size_t before = GameEventHub::TileRemovedEvent.ListenerCount();
    RemovalLog outer;  // subscribed before the pieces
    ScrewController* s = Screw("S", {0, 0, 0});
    TileController* a = Tile("A", Spec({0, 0, 0}));
    TileController* b = Tile("B", Spec({0, 5, 0}));
    b->AddBlockerTile(a);
    EXPECT_EQ(GameEventHub::TileRemovedEvent.ListenerCount(), before + 2);
    Settle();
    s->OnTouch();
    EXPECT_EQ(outer.Names(), (Names{"A", "B"}));

    engine::Destroy(boardRoot);
    Step();
    EXPECT_EQ(GameEventHub::TileRemovedEvent.ListenerCount(), before + 1) << "the outer log's";
}

}  // namespace
}  // namespace puzzletest
