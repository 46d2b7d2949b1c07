#include "bench/common/BoardGenerator.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace benchutil {

namespace {

// Lengths in tenths of a unit, so positions print exactly.
constexpr int kRows = 10;
constexpr int kFirstRowY = -54;
constexpr int kRowPitch = 12;  // 0.9 wide planks, 0.3 apart
constexpr int kGap = 6;        // between the planks of a row
constexpr int kScrewInset = 5;

// Plank lengths of a row; each pattern spans at most the 7.2 the board offers.
const std::vector<std::vector<int>> kRowPatterns = {{2, 2, 2}, {3, 3}, {2, 4}, {4, 2}};

const char* const kWoods[] = {"WoodHoney",  "WoodRed",    "WoodGreen", "WoodBlue",
                              "WoodYellow", "WoodPurple", "WoodOrange"};

std::string Tenths(int tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
    return text;
}

std::string Position(int xTenths, int yTenths) {
    return "[" + Tenths(xTenths) + ", " + Tenths(yTenths) + ", 0]";
}

struct Plank {
    int length = 2;  // units: templates/Plank<length>.json
    int x = 0;       // centre, tenths
    int y = 0;
};

// The outline every layer repeats: rows of planks, each row centred on the board.
std::vector<std::vector<Plank>> LayerOutline(std::mt19937& rng) {
    std::vector<std::vector<Plank>> rows;
    for (int r = 0; r < kRows; ++r) {
        const std::vector<int>& lengths = kRowPatterns[rng() % kRowPatterns.size()];
        int span = kGap * static_cast<int>(lengths.size() - 1);
        for (int length : lengths)
            span += 10 * length;
        std::vector<Plank> row;
        int left = -span / 2;
        for (int length : lengths) {
            row.push_back({length, left + 5 * length, kFirstRowY + kRowPitch * r});
            left += 10 * length + kGap;
        }
        rows.push_back(row);
    }
    return rows;
}

// A plank and its two screws, 0.5 in from its ends, as the layer's children.
std::string PlankWithScrews(const Plank& plank, bool slidesLeft, int number) {
    std::string n = std::to_string(number);
    std::string text = "        {\"instance\": \"templates/Plank" + std::to_string(plank.length) +
                       ".json\", \"name\": \"Tile " + n +
                       "\", \"position\": " + Position(plank.x, plank.y);
    if (slidesLeft)
        text +=
            ", \"overrides\": {\":TileController.moveDirection\": \"Left\", "
            "\"Checker:FrontChecker.direction\": \"Right\"}";
    text += "},\n";
    int offset = 5 * plank.length - kScrewInset;
    for (auto [suffix, dx] : {std::pair{"a", -offset}, std::pair{"b", offset}})
        text += "        {\"instance\": \"templates/Screw.json\", \"name\": \"Screw " + n + suffix +
                "\", \"position\": " + Position(plank.x + dx, plank.y) + "},\n";
    return text;
}

std::string LayerOpening(int layer) {
    char z[16];
    std::snprintf(z, sizeof z, "%.2f", -(0.27 + 0.4 * layer));
    return "    {\"name\": \"Layer " + std::to_string(layer) + "\", \"position\": [0, 0, " + z +
           "], \"children\": [\n";
}

// Drops the comma after the last element of a list.
void CloseList(std::string& text, const char* closing) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ",\n") == 0)
        text.erase(text.size() - 2, 1);
    text += closing;
}

}  // namespace

std::string GenerateBoardLevel(const BoardParams& params) {
    std::mt19937 rng(params.seed);
    std::vector<std::vector<Plank>> outline = LayerOutline(rng);

    std::string text =
        "{\n\"kind\": \"template\",\n\"objects\": [{\n\"name\": \"Generated board\",\n";
    text +=
        "\"components\": [{\"type\": \"BoardModel\"}, {\"type\": \"TileColorManager\", "
        "\"materials\": [";
    for (const char* wood : kWoods)
        text += std::string("{\"asset\": \"materials/") + wood + ".json\"}, ";
    text.erase(text.size() - 2);
    text += "]}],\n\"children\": [\n    {\"instance\": \"templates/Board.json\"},\n";

    int placed = 0;
    for (int layer = 0; placed < params.planks; ++layer) {
        text += LayerOpening(layer);
        for (const std::vector<Plank>& row : outline) {
            // One direction a row, so no two planks of a row slide at each other.
            bool slidesLeft = rng() % 2 == 1;
            for (const Plank& plank : row)
                if (placed < params.planks) text += PlankWithScrews(plank, slidesLeft, ++placed);
        }
        CloseList(text, "    ]},\n");
    }
    CloseList(text, "]\n}]\n}\n");
    return text;
}

}  // namespace benchutil
