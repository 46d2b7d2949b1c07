// BoardSolver: plays a settled board out in thought, one wave at a time, from the pins and
// blockers of its board model.
//
// A wave takes out every screw that can come out, then lets every tile that can leave go
// (a tile leaving may free others in the same wave). Removing a screw or a tile never blocks
// anything else, so playing every free screw clears the board exactly when it can be
// cleared, and any screw free now lies on a path to clearing it. The level checker measures a
// board with the waves; the idle hint asks for the best next tap.
#pragma once

#include <vector>

class BoardModel;
class ScrewController;
class TileController;

struct SolverWave {
    int screwsIn = 0;    // screws still in at the start of the wave
    int freeScrews = 0;  // of those, how many a tap takes out now
    int tilesLeft = 0;   // tiles that leave in this wave
};

struct SolverResult {
    bool clearable = false;
    std::vector<SolverWave> waves;
    std::vector<const TileController*> stuck;  // tiles that can never leave
};

class BoardSolver {
public:
    // The board outlives the solver.
    explicit BoardSolver(const BoardModel& board) : board_(board) {}

    // The board played out from its present state (screws coming out count as out, tiles
    // removed as gone).
    SolverResult Solve() const;

    // A screw a tap takes out now, preferring one whose tile then leaves (the tap moves the
    // board on at once), then the tile with the fewest screws left; null when none is free.
    ScrewController* BestNextScrew() const;

private:
    const BoardModel& board_;
};
