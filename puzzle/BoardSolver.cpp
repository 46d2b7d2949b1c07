/*
 * Works on two flag lists, one for screws out and one for tiles gone, and never changes the board
 * itself. Solve fills them from the present state and repeats waves until all is done or nothing
 * moves; BestNextScrew only scores the screws free now. Both need a settled board, since the links
 * are empty before that and nothing would seem pinned or blocked.
 */
#include "puzzle/BoardSolver.h"

#include <algorithm>

#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace {

// True for an empty list, which is what makes a piece without pins or blockers free.
bool AllOf(const std::vector<size_t>& list, const std::vector<bool>& done) {
    return std::all_of(list.begin(), list.end(), [&](size_t i) { return done[i]; });
}

bool AllDone(const std::vector<bool>& done) {
    return std::find(done.begin(), done.end(), false) == done.end();
}

// Lets go every tile that can leave, again and again, since one leaving can free the next.
int LetTilesGo(const BoardModel& board, const std::vector<bool>& out, std::vector<bool>& gone) {
    int left = 0;
    // If tile 0 waits for tile 1 and neither is pinned, the first pass frees 1, the second frees 0
    // and the third finds nothing, so 2 is returned.
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t t = 0; t < board.TileCount(); ++t) {
            const BoardModel::TileLinks& links = board.LinksOfTile(t);
            if (gone[t] || !AllOf(links.pinnedBy, out) || !AllOf(links.blockers, gone)) continue;
            gone[t] = true;
            ++left;
            moved = true;
        }
    }
    return left;
}

}  // namespace

SolverResult BoardSolver::Solve() const {
    std::vector<bool> out(board_.ScrewCount());
    std::vector<bool> gone(board_.TileCount());
    for (size_t s = 0; s < out.size(); ++s) {
        const ScrewController* screw = board_.Screw(s);
        // A destroyed screw counts as out, or it could hold its tiles for ever.
        out[s] = board_.LinksOfScrew(s).out || !screw || screw->Unscrewing();
    }
    for (size_t t = 0; t < gone.size(); ++t)
        gone[t] = board_.LinksOfTile(t).left;

    SolverResult result;
    while (!AllDone(out) || !AllDone(gone)) {
        SolverWave wave;
        std::vector<size_t> freeNow;
        for (size_t s = 0; s < out.size(); ++s) {
            if (out[s]) continue;
            ++wave.screwsIn;
            if (AllOf(board_.LinksOfScrew(s).blockers, gone)) freeNow.push_back(s);
        }
        wave.freeScrews = static_cast<int>(freeNow.size());
        for (size_t s : freeNow)
            out[s] = true;
        wave.tilesLeft = LetTilesGo(board_, out, gone);
        // Without this a stuck board would loop endlessly; the empty wave is not recorded.
        if (wave.freeScrews == 0 && wave.tilesLeft == 0) break;
        result.waves.push_back(wave);
    }
    // Looking at tiles is enough: a screw still in has a blocker that is not gone, and that tile
    // is listed here.
    for (size_t t = 0; t < gone.size(); ++t)
        if (!gone[t]) result.stuck.push_back(board_.Tile(t));
    result.clearable = result.stuck.empty();
    return result;
}

ScrewController* BoardSolver::BestNextScrew() const {
    ScrewController* best = nullptr;
    int bestScore = 0;
    for (size_t s = 0; s < board_.ScrewCount(); ++s) {
        ScrewController* screw = board_.Screw(s);
        if (!screw || !screw->CanComeOut()) continue;
        // Starting at 1 lets any free screw beat the initial 0. The only screw of an unblocked
        // tile scores 1 + 100 + 9 = 110, one of three screws in a tile 1 + 7 = 8. On a tie the
        // lower index wins.
        int score = 1;
        for (size_t t : board_.LinksOfScrew(s).pins) {
            const BoardModel::TileLinks& tile = board_.LinksOfTile(t);
            if (tile.left) continue;
            const bool onlyThis = std::all_of(tile.pinnedBy.begin(), tile.pinnedBy.end(),
                                              [s](size_t other) { return other == s; });
            if (onlyThis && tile.blockers.empty()) score += 100;
            score += 10 - std::min<int>(9, static_cast<int>(tile.pinnedBy.size()));
        }
        if (score > bestScore) {
            best = screw;
            bestScore = score;
        }
    }
    return best;
}
