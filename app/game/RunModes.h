// The three ways the vellmark program runs. Each returns the process exit code.
#pragma once

#include <memory>
#include <string>

#include "app/game/GameApp.h"
#include "app/game/GameOptions.h"
#include "engine/render/GlRenderer.h"

namespace vellmark {

// A window and the real-time loop until it closes. Falls back to RunHeadless, saying so,
// when no display or no GL context can be had.
int RunWindowed(const GameOptions& options);
// No window, the null renderer, options.seconds of game time at 60 frames a second; prints
// the levels loaded, the taps and the completions. Stops early, failing, when the autoplay
// finds no visible way on; the screenshot does the same, writing the frame it stopped at.
int RunHeadless(const GameOptions& options);
// options.frames frames drawn offscreen at a fixed 1/60 s, the last written as a PNG.
int RunScreenshot(const GameOptions& options);

// The renderer drawing into a window's framebuffer at the quality asked for (auto picks by
// the GL renderer's name); null with the reason in *error.
std::unique_ptr<engine::render::GlRenderer> CreateWindowRenderer(
    const engine::platform::Window& window, engine::render::QualityRequest request,
    std::string* error);

// What every mode takes from the command line; each adds its own window or renderer.
GameAppSetup SetupFrom(const GameOptions& options);
// Makes the app and gives it the scripted taps, or prints why it could not and returns null.
std::unique_ptr<GameApp> StartApp(GameAppSetup setup, const GameOptions& options);
// Ends a run: the session's end (a replay that differed says where, and fails), then the
// autoplay's failure, if it had one. The exit code.
int EndRun(GameApp& app);

}  // namespace vellmark
