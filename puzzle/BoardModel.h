// BoardModel: one level's board, on the level's root object: its screws and tiles by index,
// which screw pins which tile and which tile is in the way of which screw or tile.
//
// Pieces join it while enabled, in the order they were enabled, and leave when disabled; it
// holds weak handles only, so an index stays valid after its piece is gone. A piece's front
// check tells it what lies in the piece's way (NoteBlocker), and when a tile raises
// TileRemovedEvent the model passes the news on to just the pieces that tile was in the way
// of, in join order. The model sits in the hub's list where its first piece would have, so
// every other listener hears a removal, and the removals it sets off, in the order it did when
// each piece listened for itself.
//
// The links are read from the pieces once the board has settled (every screw's contact window
// closed, every first-frame ray check done) and then follow the board: a screw that comes out
// pins nothing more, a tile that leaves holds up nothing more. Until then Settled() is false
// and the links are empty. Tiles that raised SendTileLevelListEvent count as registered, the
// same registrations the completion checker counts.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ScrewController;
class TileController;

class BoardModel : public engine::Behaviour {
public:
    struct ScrewLinks {
        std::vector<size_t> pins;      // tiles it pins, in the order it touched them
        std::vector<size_t> blockers;  // tiles in its way, not yet left
        bool out = false;              // a tap took it out
    };
    struct TileLinks {
        std::vector<size_t> pinnedBy;      // screws still in it
        std::vector<size_t> blockers;      // tiles in its way, not yet left
        std::vector<size_t> blocksTiles;   // tiles it is in the way of
        std::vector<size_t> blocksScrews;  // screws it is in the way of
        bool registered = false;           // raised SendTileLevelListEvent
        bool left = false;                 // raised TileRemovedEvent
    };

    // The model on `root`; a level file written before boards carried one gets one here, and
    // the pieces already enabled under it join in the order of the hierarchy (the order they
    // were enabled in), so such a level plays as it always did.
    static BoardModel& EnsureOn(engine::GameObject& root);

    void Update() override;
    void OnDestroy() override { Unsubscribe(); }

    void Join(TileController& tile);
    void Join(ScrewController& screw);
    void Leave(const TileController& tile);
    void Leave(const ScrewController& screw);
    // `blocker` lies in the way of `blocked`: `blocked` hears when it leaves.
    void NoteBlocker(const TileController& blocker, TileController& blocked);
    void NoteBlocker(const TileController& blocker, ScrewController& blocked);

    bool Settled() const { return settled_; }

    size_t ScrewCount() const { return screws_.size(); }
    size_t TileCount() const { return tiles_.size(); }
    // Null once the piece is destroyed.
    ScrewController* Screw(size_t index) const { return screws_[index].screw.Get(); }
    TileController* Tile(size_t index) const { return tiles_[index].tile.Get(); }
    const ScrewLinks& LinksOfScrew(size_t index) const { return screws_[index].links; }
    const TileLinks& LinksOfTile(size_t index) const { return tiles_[index].links; }
    // kNone for a piece that never joined.
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t IndexOf(const ScrewController* screw) const;
    size_t IndexOf(const TileController* tile) const;

    // The pieces still on the board (not destroyed), in join order.
    std::vector<ScrewController*> Screws() const;
    std::vector<TileController*> Tiles() const;
    size_t RegisteredTileCount() const;
    // How many times a piece has been told a tile in its way left: what removals cost.
    size_t PiecesTold() const { return told_; }

private:
    struct Piece {
        size_t index;  // into screws_ or tiles_
        bool isTile;
        bool listening = true;
    };
    struct ScrewEntry {
        engine::Ref<ScrewController> screw;
        size_t piece;
        ScrewLinks links;
    };
    struct TileEntry {
        engine::Ref<TileController> tile;
        size_t piece;
        TileLinks links;
        std::vector<size_t> waiting;  // pieces told when it leaves, in join order
    };

    size_t AddPiece(size_t index, bool isTile);
    void Listen(size_t piece);
    void StopListening(size_t piece);
    void Wait(size_t blocker, size_t piece);
    bool BoardHasSettled() const;
    void Build();
    void LinkScrew(size_t index);
    void LinkTile(size_t index);
    using AddIndex = void (*)(std::vector<size_t>&, size_t);
    void AddLink(size_t blocker, size_t piece, AddIndex add);
    void OnTileRemoved(TileController* tile);
    void OnTileRegistered(TileController* tile);
    void OnScrewClicked(ScrewController* screw);
    void Forget(size_t tile);
    void Tell(size_t piece, TileController* left);
    void Subscribe();
    void Unsubscribe();

    std::vector<Piece> pieces_;
    std::vector<ScrewEntry> screws_;
    std::vector<TileEntry> tiles_;
    size_t listening_ = 0;
    size_t told_ = 0;
    int updates_ = 0;
    bool subscribed_ = false;
    bool settled_ = false;
};
