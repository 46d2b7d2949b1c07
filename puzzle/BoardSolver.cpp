/*
 * Works on sets of removed screws and tiles instead of changing the board. Solve passes those sets
 * to the controllers' own rules as predicates, so the simulation and the real game share one test,
 * while BestNextScrew looks a single tap ahead from the live state.
 */
#include "puzzle/BoardSolver.h"

#include <algorithm>
#include <set>

#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

SolverResult BoardSolver::Solve() const {
    std::set<const ScrewController*> out;
    std::set<const TileController*> gone;
    for (const ScrewController* s : screws_)
        if (s->Unscrewing()) out.insert(s);
    for (const TileController* t : tiles_)
        if (t->IsRemoved()) gone.insert(t);
    auto screwOut = [&](const ScrewController& s) { return out.count(&s) > 0; };
    auto tileLeft = [&](const TileController& t) { return gone.count(&t) > 0; };

    SolverResult result;
    while (out.size() < screws_.size() || gone.size() < tiles_.size()) {
        SolverWave wave;
        std::vector<const ScrewController*> freeNow;
        for (const ScrewController* s : screws_) {
            if (out.count(s)) continue;
            ++wave.screwsIn;
            if (s->CanComeOut(tileLeft)) freeNow.push_back(s);
        }
        wave.freeScrews = static_cast<int>(freeNow.size());
        out.insert(freeNow.begin(), freeNow.end());
        // Passes repeat until one removes nothing, since list order need not match blocking order.
        // If A is blocked only by B and listed first, pass one removes B, pass two A, and pass
        // three ends the loop.
        for (bool moved = true; moved;) {
            moved = false;
            for (const TileController* t : tiles_) {
                if (gone.count(t) || !t->CanLeave(screwOut, tileLeft)) continue;
                gone.insert(t);
                ++wave.tilesLeft;
                moved = true;
            }
        }
        // A wave without progress would repeat for ever; it ends the play and is not recorded.
        if (wave.freeScrews == 0 && wave.tilesLeft == 0) break;
        result.waves.push_back(wave);
    }
    for (const TileController* t : tiles_)
        if (!gone.count(t)) result.stuck.push_back(t);
    result.clearable = result.stuck.empty();
    return result;
}

ScrewController* BoardSolver::BestNextScrew() const {
    ScrewController* best = nullptr;
    int bestScore = 0;
    for (ScrewController* s : screws_) {
        if (!s->CanComeOut()) continue;
        // Starting at 1 lets a free screw with no remaining tiles still beat the initial best of
        // 0.
        int score = 1;
        for (const auto& tile : s->PinnedTiles()) {
            if (!tile || tile->IsRemoved()) continue;
            auto thisOut = [s](const ScrewController& other) { return &other == s; };
            auto noneLeft = [](const TileController& t) { return t.IsRemoved(); };
            if (tile->CanLeave(thisOut, noneLeft)) score += 100;
            // Fewer screws score higher, with at least 1 point per tile. A screw on one tile
            // listing three screws scores 1 + 7 = 8, or 108 if that tile can then leave. Several
            // tiles add up.
            score += 10 - std::min<int>(9, static_cast<int>(tile->Screws().size()));
        }
        // On a tie the screw listed earlier stays.
        if (score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}
