// Difficulty: one number for how hard a board is, computed from the pins and blockers its
// real objects found, and the curve the shipped list follows.
//
// A board of this game never punishes a tap (nothing ever blocks again once freed), so what
// makes a board hard is finding the moves, not avoiding wrong ones. The measure adds three
// terms, each for a reason:
//   - taps / 4: every screw costs one tap, and a long board is more to scan and keep in mind;
//   - 1.5 per step of the longest chain of "must leave first" beyond the first: the order the
//     player has to work out, the planning depth of the board;
//   - 8 x the wrong-tap share: the share of the screws still in that a tap cannot take out,
//     averaged over the solver's waves (all free screws out, then every tile that can leave):
//     how well the free screws hide among the blocked ones.
// The weights make each term worth a few points on a typical board, so none drowns the rest.
#pragma once

#include <vector>

struct SolverWave;

struct DifficultyTerms {
    int taps = 0;
    int longestChain = 0;
    double wrongTapShare = 0;  // 0 to 1
    int freeAtStart = 0;       // screws a first tap can take out (reported, not weighted)

    double Score() const;
};

// The wrong-tap share of a solved board.
double WrongTapShare(const std::vector<SolverWave>& waves);

// The curve the level list follows: a rise from easy to hard that flattens out, a harder
// level every fifth and an easier one right after it.
namespace DifficultyCurve {

constexpr double kEasiest = 1.5;    // level 1
constexpr double kHardest = 24.0;   // what the rise tends to
constexpr double kRiseLevels = 45;  // levels for two thirds of the rise
constexpr int kRhythm = 5;          // every fifth level is a peak
constexpr double kPeak = 1.2;       // its target over the base
constexpr double kRest = 0.85;      // the level after a peak
// A level lies on the curve when its measure is within this share of its target, or within
// kMinTolerance of it on the easy levels where a share would be too tight.
constexpr double kTolerance = 0.15;
constexpr double kMinTolerance = 1.25;

double Base(int levelNo);    // the smooth rise (level numbers from 1)
double Target(int levelNo);  // with the rhythm
double Tolerance(double target);
bool OnCurve(int levelNo, double difficulty);

}  // namespace DifficultyCurve
