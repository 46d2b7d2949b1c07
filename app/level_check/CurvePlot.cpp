/*
 * Draws measured difficulties as dots over the target line and tolerance band, writing the SVG as
 * text. A first pass over the levels finds the largest value, which sets the vertical scale. A
 * Frame built from it then maps levels and difficulties to pixels for lines, dots and axis labels
 * alike. Later elements paint over earlier ones, so the dots lie on top of the lines.
 */
#include "app/level_check/CurvePlot.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "levelkit/Difficulty.h"

namespace {

constexpr double kWidth = 900, kHeight = 420, kLeft = 50, kRight = 20, kTop = 30, kBottom = 40;

struct Frame {
    int levels;
    double top;  // difficulty at the top edge
    double X(double levelNo) const {
        // Level 1 lands on x = 50 and the last level on 880; the max keeps a one-level list from
        // dividing by zero.
        return kLeft + (levelNo - 1) / std::max(1, levels - 1) * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, so difficulty is subtracted: 0 lies at 380 and `top` at 30.
    double Y(double d) const { return kHeight - kBottom - d / top * (kHeight - kTop - kBottom); }
};

std::string Polyline(const Frame& f, int from, int to, double (*value)(int), const char* style) {
    std::string points;
    char p[48];
    for (int n = from; n <= to; ++n) {
        std::snprintf(p, sizeof p, "%.1f,%.1f ", f.X(n), f.Y(value(n)));
        points += p;
    }
    return "<polyline fill=\"none\" " + std::string(style) + " points=\"" + points + "\"/>\n";
}

double Low(int n) {
    double t = DifficultyCurve::Target(n);
    return t - DifficultyCurve::Tolerance(t);
}
double High(int n) {
    double t = DifficultyCurve::Target(n);
    return t + DifficultyCurve::Tolerance(t);
}
double Target(int n) {
    return DifficultyCurve::Target(n);
}

}  // namespace

bool WriteCurvePlot(const std::string& file, const std::vector<double>& measured) {
    int levels = static_cast<int>(measured.size());
    double top = 0;
    for (int n = 1; n <= levels; ++n)
        top = std::max({top, High(n), measured[n - 1]});
    // Five percent of headroom, so a peak of 20 gives a top of 21; the tiny term keeps Y from
    // dividing by zero when the list is empty or all values are 0.
    Frame f{levels, top * 1.05 + 1e-9};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    char line[256];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n"
                  "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                  kWidth, kHeight);
    out << line;
    out << Polyline(f, 1, levels, Low, "stroke=\"#9bc\" stroke-dasharray=\"4 3\"")
        << Polyline(f, 1, levels, High, "stroke=\"#9bc\" stroke-dasharray=\"4 3\"")
        << Polyline(f, 1, levels, Target, "stroke=\"#38a\" stroke-width=\"1.5\"");
    for (int n = 1; n <= levels; ++n) {
        // Dots outside the tolerance turn red.
        bool on = DifficultyCurve::OnCurve(n, measured[n - 1]);
        std::snprintf(line, sizeof line,
                      "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"%s\"/>\n", f.X(n),
                      f.Y(measured[n - 1]), on ? "#c60" : "red");
        out << line;
    }
    // Labels stop at the unpadded peak: 23 gives 0, 5, 10, 15 and 20.
    for (double d = 0; d <= top; d += 5) {
        std::snprintf(line, sizeof line,
                      "<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%.0f</text>\n", kLeft - 6,
                      f.Y(d) + 4, d);
        out << line;
    }
    // Past 50 levels the labels thin out to 1, 26, 51; shorter lists get 1, 6, 11.
    for (int n = 1; n <= levels; n += (levels > 50 ? 25 : 5)) {
        std::snprintf(line, sizeof line,
                      "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%d</text>\n", f.X(n),
                      kHeight - kBottom + 16, n);
        out << line;
    }
    std::snprintf(line, sizeof line,
                  "<text x=\"%.0f\" y=\"18\">difficulty per level (dots) against the curve's "
                  "target and tolerance (lines)</text>\n</svg>\n",
                  kLeft);
    out << line;
    return static_cast<bool>(out);
}
