// BoardGenerator: the benchmarks' big board, one level template of many planks with two screws
// each, made from a seed so every benchmark program plays the very same board.
//
// The board is written as a shipped level is (templates/PlankN.json, Screw.json, Board.json and a
// TileColorManager on the root), so it loads through the same path and the level checker can
// read it. 500 planks do not fit in the three layers a designed level keeps to, so the board
// stacks as many layers as it needs, each repeating one outline: ten rows of two or three
// horizontal planks across the board. Every screw then lies well inside the planks beneath it
// and fully under the plank above it, and the board clears from the top layer down, each row
// from the plank at its front. The seed picks each row's planks and each layer's slide
// directions.
#pragma once

#include <cstdint>
#include <string>

namespace benchutil {

struct BoardParams {
    int planks = 500;  // the screws are twice as many
    uint32_t seed = 1;
};

// The level template's JSON text (a "template" file, as under levels/).
std::string GenerateBoardLevel(const BoardParams& params);

}  // namespace benchutil
