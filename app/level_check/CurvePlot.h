// CurvePlot: the level list's measured difficulty against the curve's target and its
// tolerance band, drawn as an SVG picture (docs/difficulty-curve.svg).
#pragma once

#include <string>
#include <vector>

// `measured[i]` is level i + 1's difficulty. False when the file cannot be written.
bool WriteCurvePlot(const std::string& file, const std::vector<double>& measured);
