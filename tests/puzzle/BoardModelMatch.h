// Holds a board model against its pieces' own lists, the ones contact and the ray checks
// filled: every tile still on the board with its screws and blockers, every screw still in
// with its pins and blockers, and each blocker's reverse link.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace boardcheck {

using Names = std::vector<std::string>;

// Names are sorted so that two lists compare equal whatever order contact or the rays filled them
// in, while a name listed twice still shows as a difference. Every index must lead to a piece that
// still exists, since its name is read without a null check.
inline Names TileNames(const BoardModel& board, const std::vector<size_t>& indices) {
    Names out;
    for (size_t i : indices)
        out.push_back(board.Tile(i)->name());
    std::sort(out.begin(), out.end());
    return out;
}

inline Names ScrewNames(const BoardModel& board, const std::vector<size_t>& indices) {
    Names out;
    for (size_t i : indices)
        out.push_back(board.Screw(i)->name());
    std::sort(out.begin(), out.end());
    return out;
}

// Turns a piece's own list into the same sorted form. References that no longer hold a piece are
// skipped before the name is read.
template <class T>
Names Listed(const std::vector<engine::Ref<T>>& list) {
    Names out;
    for (const auto& ref : list)
        if (ref) out.push_back(ref->name());
    std::sort(out.begin(), out.end());
    return out;
}

inline bool Has(const std::vector<size_t>& list, size_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Expectations, not assertions, so one call reports each mismatch it meets, labelled with the
// piece's name.
inline void ExpectModelMatchesPieces(const BoardModel& board) {
    for (size_t t = 0; t < board.TileCount(); ++t) {
        const TileController* tile = board.Tile(t);
        // The null check comes first because the board keeps the index of a destroyed piece. A
        // removed tile is skipped as well: only tiles still on the board are compared.
        if (!tile || tile->IsRemoved()) continue;
        const BoardModel::TileLinks& links = board.LinksOfTile(t);
        EXPECT_EQ(ScrewNames(board, links.pinnedBy), Listed(tile->Screws())) << tile->name();
        EXPECT_EQ(TileNames(board, links.blockers), Listed(tile->Blockers())) << tile->name();
        for (size_t b : links.blockers)
            EXPECT_TRUE(Has(board.LinksOfTile(b).blocksTiles, t)) << tile->name();
    }
    for (size_t s = 0; s < board.ScrewCount(); ++s) {
        const ScrewController* screw = board.Screw(s);
        if (!screw || screw->Unscrewing()) continue;
        const BoardModel::ScrewLinks& links = board.LinksOfScrew(s);
        EXPECT_EQ(TileNames(board, links.pins), Listed(screw->PinnedTiles())) << screw->name();
        EXPECT_EQ(TileNames(board, links.blockers), Listed(screw->Blockers())) << screw->name();
        for (size_t b : links.blockers)
            EXPECT_TRUE(Has(board.LinksOfTile(b).blocksScrews, s)) << screw->name();
    }
}

}  // namespace boardcheck
