/*
 * Lays planks on a board by random trial and writes the result as the text of a level file.
 * LayBoard goes from the deepest layer up to layer 0, draws candidates with RandomPlank and keeps
 * the first that Fits accepts against the planks already laid, which never move again. WriteLevel
 * turns a finished layout into text and does not check it again. Positions stay in whole
 * hundredths of a unit until they are printed.
 */
#include "levelkit/BoardLayout.h"

#include <algorithm>
#include <cstdio>

namespace {

// Board and plank measures in hundredths of a unit.
constexpr int kHalfWidth = 360;   // planks keep within x in [-3.6, 3.6]
constexpr int kHalfHeight = 600;  // and y in [-6, 6]
constexpr int kHalfPlankWidth = 45;
constexpr int kGap = 30;           // between planks of one layer
constexpr int kScrewInset = 50;    // from a plank's end
constexpr int kPinMargin = 35;     // a screw footprint 0.25 inside or off a plank below
constexpr int kCoverMargin = 35;   // a higher plank covers all three of a screw's rays...
constexpr int kClearOfCover = 50;  // ...or stays this far from the screw
// Half of kHalfPlankWidth, so the outer rays run midway between a plank's centre line and its long
// edges.
constexpr double kRayOffset = 22.5;
constexpr int kTriesPerPlank = 400;
constexpr int kReach = 2;  // a screw's trigger reaches two layers down

struct Rect {
    int x0, y0, x1, y1;
};

// A length unit is 100 hundredths, so half a plank is 50 * length: a vertical plank of length 3 at
// the origin covers x -45 to 45 and y -150 to 150.
Rect Outline(const LaidPlank& p) {
    int halfLong = 50 * p.length;
    int hx = p.vertical ? kHalfPlankWidth : halfLong;
    int hy = p.vertical ? halfLong : kHalfPlankWidth;
    return {p.x - hx, p.y - hy, p.x + hx, p.y + hy};
}

struct Point {
    int x, y;
};

std::vector<Point> Screws(const LaidPlank& p) {
    std::vector<Point> points;
    for (int offset : p.screwOffsets)
        points.push_back(p.vertical ? Point{p.x, p.y + offset} : Point{p.x + offset, p.y});
    return points;
}

bool Inside(Point s, const Rect& r, int margin) {
    return s.x - r.x0 >= margin && r.x1 - s.x >= margin && s.y - r.y0 >= margin &&
           r.y1 - s.y >= margin;
}

// Measures the gap to the rectangle on each axis (0 where the point is within its span) and takes
// the larger. A point 20 past an edge fails a margin of 35. Inside and Off both reject a point too
// near an edge, and ScrewFits relies on that band to refuse half-covered screws.
bool Off(Point s, const Rect& r, int margin) {
    int dx = std::max({r.x0 - s.x, 0, s.x - r.x1});
    int dy = std::max({r.y0 - s.y, 0, s.y - r.y1});
    return std::max(dx, dy) >= margin;
}

// A gap on one axis is enough, and a gap of exactly kGap passes.
bool Apart(const Rect& a, const Rect& b) {
    return a.x1 + kGap <= b.x0 || b.x1 + kGap <= a.x0 || a.y1 + kGap <= b.y0 || b.y1 + kGap <= a.y0;
}

// Whether b lies in a's slide path (its front check's three rays), a and b in one layer.
bool InPath(const LaidPlank& a, const LaidPlank& b) {
    Rect r = Outline(b);
    bool horizontal = !a.vertical;
    int ahead = a.direction == "Right" || a.direction == "Up" ? 1 : -1;
    double along0 = horizontal ? r.x0 : r.y0, along1 = horizontal ? r.x1 : r.y1;
    double from = horizontal ? a.x : a.y;
    // Only b's near edge against a's centre counts; there is no limit on how far ahead b may be.
    bool isAhead = ahead > 0 ? along0 > from : along1 < from;
    if (!isAhead) return false;
    double across = horizontal ? a.y : a.x;
    double lo = horizontal ? r.y0 : r.x0, hi = horizontal ? r.y1 : r.x1;
    // Touching an edge counts as a hit. With a horizontal at y 0, a plank spanning y 20 to 110 is
    // hit by the ray at 22.5, while one spanning 30 to 120 is missed.
    for (double d : {-kRayOffset, 0.0, kRayOffset})
        if (across + d >= lo && across + d <= hi) return true;
    return false;
}

// A screw against a plank of another layer: pinned cleanly or clear of it from below,
// covered fully or clear of it from above.
bool ScrewFits(Point s, int screwLayer, const LaidPlank& other) {
    Rect r = Outline(other);
    // Layer numbers grow away from the player, so this is a plank below the screw. One three or
    // more layers down is beyond kReach and falls through to true, whereas a plank above is
    // checked at any distance.
    if (other.layer > screwLayer && other.layer - screwLayer <= kReach)
        return Inside(s, r, kPinMargin) || Off(s, r, kPinMargin);
    if (other.layer < screwLayer) return Inside(s, r, kCoverMargin) || Off(s, r, kClearOfCover);
    return true;
}

bool Fits(const LaidPlank& p, const std::vector<LaidPlank>& placed) {
    Rect mine = Outline(p);
    for (const LaidPlank& q : placed) {
        if (q.layer == p.layer) {
            if (!Apart(mine, Outline(q))) return false;
            // Only a head-on pair is refused. One plank standing in another's path is allowed, as
            // that one can move away first.
            if (InPath(p, q) && InPath(q, p)) return false;
            continue;
        }
        for (Point s : Screws(p))
            if (!ScrewFits(s, p.layer, q)) return false;
        // The test has to run both ways: the new plank may cover screws laid earlier, just as its
        // own screws may meet planks below.
        for (Point s : Screws(q))
            if (!ScrewFits(s, q.layer, p)) return false;
    }
    return true;
}

// Uses the engine's raw output with a modulo, so a seed gives the same choice with every standard
// library, which std::uniform_int_distribution does not promise. The list must not be empty, or
// the modulo is by zero.
template <typename T>
const T& Pick(const std::vector<T>& items, std::mt19937& rng) {
    return items[rng() % items.size()];
}

// Both ends are included, and hi must not be below lo.
int Between(int lo, int hi, std::mt19937& rng) {
    return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

std::vector<int> ScrewOffsets(int length, int count, std::mt19937& rng) {
    // Length 2 gives end 50 and length 5 gives 200. Only a single screw draws a random number
    // here; two or three have fixed places.
    int end = 50 * length - kScrewInset;
    if (count >= 3) return {-end, 0, end};
    if (count == 2) return {-end, end};
    return {Pick(std::vector<int>{-end, 0, end}, rng)};
}

LaidPlank RandomPlank(const GeneratorParams& params, int layer, std::mt19937& rng) {
    LaidPlank p;
    p.layer = layer;
    p.direction = Pick(params.directions, rng);
    p.vertical = p.direction == "Up" || p.direction == "Down";
    p.length = Pick(params.lengths, rng);
    int halfLong = 50 * p.length;
    // Counted in steps of 10 so the whole plank stays on the board. A horizontal plank of length 3
    // gets (360 - 150) / 10 = 21, so x runs from -210 to 210 and its ends reach 360 at most.
    int spanX = (kHalfWidth - (p.vertical ? kHalfPlankWidth : halfLong)) / 10;
    int spanY = (kHalfHeight - (p.vertical ? halfLong : kHalfPlankWidth)) / 10;
    p.x = 10 * Between(-spanX, spanX, rng);
    p.y = 10 * Between(-spanY, spanY, rng);
    int most = std::min(params.screwsMax, p.length == 2 ? 2 : 3);
    // The lower bound is cut to the upper one: screwsMin 3 on a plank of length 2 becomes a draw
    // between 2 and 2.
    int count = Between(std::min(params.screwsMin, most), most, rng);
    p.screwOffsets = ScrewOffsets(p.length, count, rng);
    return p;
}

std::string Number(int hundredths) {
    char text[16];
    // One decimal loses nothing, because centres are multiples of 10 and screw offsets multiples
    // of 50.
    std::snprintf(text, sizeof text, "%.1f", hundredths / 100.0);
    return text;
}

std::string Position(int x, int y) {
    return "[" + Number(x) + ", " + Number(y) + ", 0]";
}

const char* const kWoods[] = {"WoodHoney",  "WoodRed",    "WoodGreen", "WoodBlue",
                              "WoodYellow", "WoodPurple", "WoodOrange"};

std::string PlankLines(const LaidPlank& p, int number) {
    std::string n = std::to_string(number);
    std::string line = "            {\"instance\": \"templates/Plank" + std::to_string(p.length) +
                       ".json\", \"name\": \"Tile " + n + "\", \"position\": " + Position(p.x, p.y);
    if (p.vertical) line += ", \"rotation\": [0, 0, 90]";
    // The quarter turn above carries the slide direction with it, so Down is written as a turned
    // Left, and Right and Up need no override.
    if (p.direction == "Left" || p.direction == "Down")
        line +=
            ", \"overrides\": {\":TileController.moveDirection\": \"Left\", "
            "\"Checker:FrontChecker.direction\": \"Right\"}";
    line += "}";
    std::string text = line;
    char suffix = 'a';
    for (Point s : Screws(p))
        text += ",\n            {\"instance\": \"templates/Screw.json\", \"name\": \"Screw " + n +
                std::string(1, suffix++) + "\", \"position\": " + Position(s.x, s.y) + "}";
    return text;
}

}  // namespace

std::optional<BoardLayout> LayBoard(const GeneratorParams& params, std::mt19937& rng) {
    BoardLayout layout;
    // The bottom layer first and fullest, so the planks above have something to cover.
    for (int layer = params.layers - 1; layer >= 0; --layer) {
        // The remainder goes to the lowest layer numbers: 17 tiles in 3 layers make 6, 6 and 5 for
        // layers 0, 1 and 2.
        int count = params.tiles / params.layers + (layer < params.tiles % params.layers ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            bool placed = false;
            for (int t = 0; t < kTriesPerPlank && !placed; ++t) {
                LaidPlank p = RandomPlank(params, layer, rng);
                if (!Fits(p, layout.planks)) continue;
                layout.planks.push_back(p);
                placed = true;
            }
            // One plank without a place ends the whole try. The engine has moved on by then, so
            // calling again with it draws a different board.
            if (!placed) return std::nullopt;
        }
    }
    return layout;
}

// levelName is pasted in unescaped, so it must hold no character that JSON would need escaped.
std::string WriteLevel(const BoardLayout& layout, const GeneratorParams& params,
                       const std::string& levelName) {
    nlohmann::ordered_json comment = {{"generator", "level_gen"}, {"params", params.ToJson()}};
    std::string text = "{\n  \"kind\": \"template\",\n  \"comment\": " + comment.dump() +
                       ",\n  \"objects\": [\n    {\n      \"name\": \"" + levelName + "\",\n";
    text += "      \"components\": [\n        {\"type\": \"BoardModel\"},\n";
    text += "        {\"type\": \"TileColorManager\", \"materials\": [";
    for (const char* wood : kWoods)
        text += std::string(wood == kWoods[0] ? "" : ", ") + "{\"asset\": \"materials/" + wood +
                ".json\"}";
    text += "]}\n      ],\n      \"children\": [\n        {\"instance\": \"templates/Board.json\"}";
    int maxLayer = 0;
    for (const LaidPlank& p : layout.planks)
        maxLayer = std::max(maxLayer, p.layer);
    // Runs on across the layers, so each plank's name is unique on the board, starting from layer
    // 0 and not in the order of laying.
    int number = 0;
    for (int layer = 0; layer <= maxLayer; ++layer) {
        char z[16];
        // Layers 0, 1 and 2 sit at z -0.27, -0.67 and -1.07; planks and screws keep z 0 within
        // their layer.
        std::snprintf(z, sizeof z, "%.2f", -(0.27 + 0.4 * layer));
        text += ",\n        {\n          \"name\": \"Layer " + std::to_string(layer) +
                "\",\n          \"position\": [0, 0, " + z + "],\n          \"children\": [";
        bool first = true;
        for (const LaidPlank& p : layout.planks) {
            if (p.layer != layer) continue;
            text += (first ? "\n" : ",\n") + PlankLines(p, ++number);
            first = false;
        }
        text += "\n          ]\n        }";
    }
    text += "\n      ]\n    }\n  ]\n}\n";
    return text;
}
