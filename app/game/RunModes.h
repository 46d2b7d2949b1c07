// The three ways the vellmark program runs. Each returns the process exit code.
#pragma once

#include "app/game/GameOptions.h"

namespace vellmark {

// A window and the real-time loop until it closes. Falls back to RunHeadless, saying so,
// when no display or no GL context can be had.
int RunWindowed(const GameOptions& options);
// No window, the null renderer, options.seconds of game time at 60 frames a second; prints
// the levels loaded, the taps and the completions.
int RunHeadless(const GameOptions& options);
// options.frames frames drawn offscreen at a fixed 1/60 s, the last written as a PNG.
int RunScreenshot(const GameOptions& options);

}  // namespace vellmark
