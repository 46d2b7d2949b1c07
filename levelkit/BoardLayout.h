// BoardLayout: a board laid out from generator parameters, following the rules of
// content/README.md ("Designing levels"), and written as a level file.
//
// The layout keeps to the geometry a real board needs to behave (planks of a layer 0.3
// apart, screws on the centre line 0.5 from the ends, a screw well inside or clearly off the
// planks below it, a higher plank fully over a screw or well away from it, no two planks of
// a layer sliding at each other). Whether the board clears is for the level checker to say:
// the generator keeps only boards it proves.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "levelkit/GeneratorParams.h"

struct LaidPlank {
    int layer = 0;  // 0 nearest the player
    int length = 2;
    bool vertical = false;
    int x = 0;  // centre, hundredths of a unit
    int y = 0;
    std::string direction = "Right";
    std::vector<int> screwOffsets;  // along the plank from its centre, hundredths
};

struct BoardLayout {
    std::vector<LaidPlank> planks;
};

// One try at laying out the board; nothing when the planks did not all fit. Consumes the
// generator's numbers, so tries in a row from one seed are reproducible.
std::optional<BoardLayout> LayBoard(const GeneratorParams& params, std::mt19937& rng);

// The level file: one plank or screw a line, the parameters in its top-level "comment".
std::string WriteLevel(const BoardLayout& layout, const GeneratorParams& params,
                       const std::string& levelName);
