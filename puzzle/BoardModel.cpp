/*
 * Keeps a two-way graph of which screws pin which tiles and which tiles block what, and forwards a
 * tile's removal to the pieces it was blocking. A piece gets its index on its first Join and keeps
 * it, while NoteBlocker fills the waiting list of the blocking tile. Update holds off until the
 * board has settled, then Build turns the pieces' own lists into links. From then on hub events do
 * the upkeep: OnScrewClicked drops pins, and OnTileRemoved drops blockers before it tells the
 * waiting pieces. Waiting lists work from the start, links only after Build.
 */
#include "puzzle/BoardModel.h"

#include <algorithm>
#include <utility>

#include "core/GameEventHub.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace {

// Takes out every match and keeps the order of the rest; a value that is not in the list changes
// nothing.
void Erase(std::vector<size_t>& list, size_t value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// For links added after the build, when the pair may already have been read from the piece's own
// list.
void AddOnce(std::vector<size_t>& list, size_t value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// For the first build: the lists start empty and each piece names a tile once, so no link can
// come twice, and a long list is not searched for every entry.
void Append(std::vector<size_t>& list, size_t value) {
    list.push_back(value);
}

// Depth first, each object's components in order: the order a fresh instance enables them.
void JoinUnder(engine::GameObject& object, BoardModel& board) {
    // An inactive object ends the walk for its whole subtree, so nothing beneath it joins here.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        if (!behaviour || !behaviour->enabled()) continue;
        if (auto* tile = dynamic_cast<TileController*>(behaviour)) board.Join(*tile);
        if (auto* screw = dynamic_cast<ScrewController*>(behaviour)) board.Join(*screw);
    }
    for (const auto& child : object.children())
        JoinUnder(*child, board);
}

}  // namespace

// A model already on the root is returned as it is, without a walk; only a fresh one gathers the
// pieces below.
BoardModel& BoardModel::EnsureOn(engine::GameObject& root) {
    if (BoardModel* board = root.GetComponent<BoardModel>()) return *board;
    BoardModel& board = *root.AddComponent<BoardModel>();
    JoinUnder(root, board);
    return board;
}

void BoardModel::Join(TileController& tile) {
    // Set before the lookup, because IndexOf turns away a piece whose Board() is not this model.
    tile.board_ = engine::Ref<BoardModel>(this);
    if (const size_t index = IndexOf(&tile); index != kNone) {
        Listen(tiles_[index].piece);
    } else {
        // The new entry goes at the end, so the size before the push is its index: with four tiles
        // listed, the next gets 4. AddPiece receives the same number, which leads from the piece
        // back to its entry.
        tile.boardIndex_ = tiles_.size();
        tiles_.push_back(
            {engine::Ref<TileController>(&tile), AddPiece(tiles_.size(), true), {}, {}});
    }
    Subscribe();
}

void BoardModel::Join(ScrewController& screw) {
    screw.board_ = engine::Ref<BoardModel>(this);
    if (const size_t index = IndexOf(&screw); index != kNone) {
        Listen(screws_[index].piece);
    } else {
        screw.boardIndex_ = screws_.size();
        screws_.push_back(
            {engine::Ref<ScrewController>(&screw), AddPiece(screws_.size(), false), {}});
    }
    Subscribe();
}

// Enabled again: a piece keeps its place in the order.
void BoardModel::Listen(size_t piece) {
    // Counts only a real change, so joining twice in a row does not inflate listening_, which
    // decides when the hub is let go.
    if (!pieces_[piece].listening) ++listening_;
    pieces_[piece].listening = true;
}

void BoardModel::StopListening(size_t piece) {
    if (pieces_[piece].listening) --listening_;
    pieces_[piece].listening = false;
    // The last listening piece to leave takes the model off the hub; the next Join subscribes it
    // again.
    if (listening_ == 0) Unsubscribe();
}

size_t BoardModel::AddPiece(size_t index, bool isTile) {
    pieces_.push_back({index, isTile});
    ++listening_;
    return pieces_.size() - 1;
}

// Leaving only stops the news. The entry, its index and its links stay, and a later Join takes
// them up again.
void BoardModel::Leave(const TileController& tile) {
    if (const size_t index = IndexOf(&tile); index != kNone) StopListening(tiles_[index].piece);
}

void BoardModel::Leave(const ScrewController& screw) {
    if (const size_t index = IndexOf(&screw); index != kNone) StopListening(screws_[index].piece);
}

void BoardModel::NoteBlocker(const TileController& blocker, TileController& blocked) {
    const size_t b = IndexOf(&blocker);
    const size_t t = IndexOf(&blocked);
    if (b == kNone || t == kNone) return;
    Wait(b, tiles_[t].piece);
}

void BoardModel::NoteBlocker(const TileController& blocker, ScrewController& blocked) {
    const size_t b = IndexOf(&blocker);
    const size_t s = IndexOf(&blocked);
    if (b == kNone || s == kNone) return;
    Wait(b, screws_[s].piece);
}

// Kept in join order: the order in which the pieces used to hear every removal.
void BoardModel::Wait(size_t blocker, size_t piece) {
    // Piece numbers grow in join order, so a sorted list is in join order. With {0, 3, 7} waiting,
    // piece 5 goes in before 7, and a second 3 is dropped.
    std::vector<size_t>& waiting = tiles_[blocker].waiting;
    auto at = std::lower_bound(waiting.begin(), waiting.end(), piece);
    if (at != waiting.end() && *at == piece) return;
    waiting.insert(at, piece);
    // Before the build this is left out, since Build reads the blockers from the pieces
    // themselves.
    if (settled_) AddLink(blocker, piece, AddOnce);
}

// A piece of another board, or of none, has no index here.
size_t BoardModel::IndexOf(const ScrewController* screw) const {
    if (!screw || screw->Board() != this) return kNone;
    // The stored index may stem from another board, as Join sets board_ before it looks here.
    // Comparing the entry's handle catches that, and the piece then gets a new index.
    const size_t index = screw->boardIndex_;
    return index < screws_.size() && screws_[index].screw == screw ? index : kNone;
}

size_t BoardModel::IndexOf(const TileController* tile) const {
    if (!tile || tile->Board() != this) return kNone;
    const size_t index = tile->boardIndex_;
    return index < tiles_.size() && tiles_[index].tile == tile ? index : kNone;
}

// Destroyed screws are skipped, so a position in this list is not an index for Screw() or
// LinksOfScrew().
std::vector<ScrewController*> BoardModel::Screws() const {
    std::vector<ScrewController*> out;
    for (const ScrewEntry& entry : screws_)
        if (ScrewController* screw = entry.screw.Get()) out.push_back(screw);
    return out;
}

std::vector<TileController*> BoardModel::Tiles() const {
    std::vector<TileController*> out;
    for (const TileEntry& entry : tiles_)
        if (TileController* tile = entry.tile.Get()) out.push_back(tile);
    return out;
}

// The flag is not taken back when a tile leaves, so tiles already gone still count.
size_t BoardModel::RegisteredTileCount() const {
    return static_cast<size_t>(std::count_if(tiles_.begin(), tiles_.end(),
                                             [](const auto& t) { return t.links.registered; }));
}

void BoardModel::Update() {
    if (settled_) return;
    ++updates_;
    if (BoardHasSettled()) Build();
}

// The ray checks fire on the first frame; the second frame's update comes after every one.
bool BoardModel::BoardHasSettled() const {
    // A destroyed screw counts as closed, so it cannot hold the board up. A board without screws
    // settles on its second update.
    return updates_ >= 2 && std::all_of(screws_.begin(), screws_.end(), [](const auto& s) {
               const ScrewController* screw = s.screw.Get();
               return !screw || screw->ContactWindowClosed();
           });
}

// The left and out flags must be set for all entries before any linking, because LinkScrew and
// LinkTile look at the flags of the pieces at the other end. settled_ comes last and switches on
// the upkeep by Wait, OnScrewClicked and OnTileRemoved.
void BoardModel::Build() {
    for (TileEntry& entry : tiles_)
        entry.links.left = !entry.tile || entry.tile->IsRemoved();
    for (ScrewEntry& entry : screws_)
        entry.links.out = !entry.screw || entry.screw->Unscrewing();
    for (size_t i = 0; i < screws_.size(); ++i)
        LinkScrew(i);
    for (size_t i = 0; i < tiles_.size(); ++i)
        LinkTile(i);
    settled_ = true;
}

void BoardModel::LinkScrew(size_t index) {
    ScrewEntry& entry = screws_[index];
    const ScrewController* screw = entry.screw.Get();
    // A screw already out gets no links, so it neither pins nor waits for anything.
    if (!screw || entry.links.out) return;
    // Room at once for what the piece's own lists hold: most boards' lists hold two.
    entry.links.pins.reserve(screw->PinnedTiles().size());
    entry.links.blockers.reserve(screw->Blockers().size());
    for (const auto& pinned : screw->PinnedTiles()) {
        const size_t t = IndexOf(pinned.Get());
        if (t != kNone && !tiles_[t].links.left) Append(entry.links.pins, t);
    }
    for (const auto& blocker : screw->Blockers()) {
        const size_t b = IndexOf(blocker.Get());
        if (b != kNone && !tiles_[b].links.left) AddLink(b, entry.piece, Append);
    }
}

// Fills only this tile's side of the pins, as LinkScrew has filled the screws' side. Blocker links
// are written at both ends by AddLink.
void BoardModel::LinkTile(size_t index) {
    TileEntry& entry = tiles_[index];
    const TileController* tile = entry.tile.Get();
    if (!tile || entry.links.left) return;
    entry.links.pinnedBy.reserve(tile->Screws().size());
    entry.links.blockers.reserve(tile->Blockers().size());
    for (const auto& screw : tile->Screws()) {
        const size_t s = IndexOf(screw.Get());
        if (s != kNone && !screws_[s].links.out) Append(entry.links.pinnedBy, s);
    }
    for (const auto& blocker : tile->Blockers()) {
        const size_t b = IndexOf(blocker.Get());
        if (b != kNone && !tiles_[b].links.left) AddLink(b, entry.piece, Append);
    }
}

// Writes the link at both ends, so that Forget can go from the blocker straight to the lists that
// name it. A blocker that has left adds nothing. Build passes Append, Wait passes AddOnce.
void BoardModel::AddLink(size_t blocker, size_t piece, AddIndex add) {
    TileLinks& held = tiles_[blocker].links;
    if (held.left) return;
    const Piece& p = pieces_[piece];
    if (p.isTile) {
        add(held.blocksTiles, p.index);
        add(tiles_[p.index].links.blockers, blocker);
    } else {
        add(held.blocksScrews, p.index);
        add(screws_[p.index].links.blockers, blocker);
    }
}

void BoardModel::OnTileRemoved(TileController* tile) {
    const size_t index = IndexOf(tile);
    if (index == kNone) return;  // another board's
    // Moved out before anyone is told: a piece's answer may note new blockers or set off further
    // removals, and the loop must not run over a list that changes. A repeated event also finds no
    // one left to tell.
    std::vector<size_t> waiting = std::exchange(tiles_[index].waiting, {});
    // Done before the telling, so a piece that reads the links in its answer no longer finds this
    // tile in its way.
    if (settled_) Forget(index);
    for (size_t piece : waiting)
        Tell(piece, tile);
}

// If tile 4 blocks tile 1 and screw 2, 4 is erased from the blockers of both, and then its own two
// lists are emptied.
void BoardModel::Forget(size_t tile) {
    TileLinks& links = tiles_[tile].links;
    links.left = true;
    for (size_t t : links.blocksTiles)
        Erase(tiles_[t].links.blockers, tile);
    for (size_t s : links.blocksScrews)
        Erase(screws_[s].links.blockers, tile);
    links.blocksTiles.clear();
    links.blocksScrews.clear();
}

void BoardModel::Tell(size_t piece, TileController* left) {
    const Piece& p = pieces_[piece];
    // Checked at the moment of telling, so a piece disabled by an earlier answer to the same
    // removal is passed over.
    if (!p.listening) return;
    ++told_;
    if (p.isTile) {
        if (TileController* tile = tiles_[p.index].tile.Get()) tile->OnTileRemoved(left);
    } else if (ScrewController* screw = screws_[p.index].screw.Get()) {
        screw->OnTileRemoved(left);
    }
}

void BoardModel::OnTileRegistered(TileController* tile) {
    const size_t index = IndexOf(tile);
    if (index != kNone) tiles_[index].links.registered = true;
}

void BoardModel::OnScrewClicked(ScrewController* screw) {
    const size_t index = IndexOf(screw);
    // Before the build there are no links to change; Build finds such a screw through
    // Unscrewing().
    if (index == kNone || !settled_) return;
    ScrewLinks& links = screws_[index].links;
    links.out = true;
    // A screw that pins tiles 0 and 3 is erased from pinnedBy of both. Clearing pins afterwards
    // makes a second click on it harmless.
    for (size_t t : links.pins)
        Erase(tiles_[t].links.pinnedBy, index);
    links.pins.clear();
}

// Every Join calls this, and the flag keeps the model to one set of listeners, so a removal is not
// handled twice.
void BoardModel::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    GameEventHub::TileRemovedEvent.AddListener(this, &BoardModel::OnTileRemoved);
    GameEventHub::SendTileLevelListEvent.AddListener(this, &BoardModel::OnTileRegistered);
    GameEventHub::ClickedScrewEvent.AddListener(this, &BoardModel::OnScrewClicked);
}

void BoardModel::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameEventHub::TileRemovedEvent.RemoveListener(this, &BoardModel::OnTileRemoved);
    GameEventHub::SendTileLevelListEvent.RemoveListener(this, &BoardModel::OnTileRegistered);
    GameEventHub::ClickedScrewEvent.RemoveListener(this, &BoardModel::OnScrewClicked);
}
