/*
 * Turns a board's counted terms and its solver waves into one score, and compares such a score
 * with a target taken from the level number.
 */
#include "levelkit/Difficulty.h"

#include <algorithm>
#include <cmath>

#include "puzzle/BoardSolver.h"

// For example 12 taps, a chain of 4 and a share of 0.25 give 3 + 4.5 + 2 = 9.5.
double DifficultyTerms::Score() const {
    return taps / 4.0 + 1.5 * std::max(0, longestChain - 1) + 8.0 * wrongTapShare;
}

double WrongTapShare(const std::vector<SolverWave>& waves) {
    double sum = 0;
    int counted = 0;
    for (const SolverWave& w : waves) {
        // A wave with no screws in would divide by zero, so it stays out of the average.
        if (w.screwsIn == 0) continue;
        sum += static_cast<double>(w.screwsIn - w.freeScrews) / w.screwsIn;
        ++counted;
    }
    return counted == 0 ? 0.0 : sum / counted;
}

namespace DifficultyCurve {

double Base(int levelNo) {
    double rise = 1.0 - std::exp(-(levelNo - 1) / kRiseLevels);
    return kEasiest + (kHardest - kEasiest) * rise;
}

double Target(int levelNo) {
    double base = Base(levelNo);
    if (levelNo > kRhythm && levelNo % kRhythm == 0) return base * kPeak;
    if (levelNo > kRhythm && levelNo % kRhythm == 1) return base * kRest;
    return base;
}

double Tolerance(double target) {
    // The floor rules for targets below about 8.3: a target of 6 allows 1.25, a target of 20
    // allows 3.
    return std::max(kMinTolerance, kTolerance * target);
}

bool OnCurve(int levelNo, double difficulty) {
    double target = Target(levelNo);
    return std::abs(difficulty - target) <= Tolerance(target);
}

}  // namespace DifficultyCurve
