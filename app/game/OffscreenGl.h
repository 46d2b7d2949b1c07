// OffscreenGl: a GL context and renderer that draw without showing anything, for screenshots,
// render tests and the frame benchmark.
//
// With DISPLAY set it uses a hidden GLFW window (Xvfb works); without X, or when the window
// cannot be made, an EGL surfaceless context. Either way the renderer draws into its own
// framebuffers, so the picture is the same.
#pragma once

#include <memory>
#include <string>

#include "app/game/GameApp.h"
#include "app/game/GameOptions.h"

namespace vellmark {

// Fills setup.window or setup.context and setup.renderer, drawing at the quality chosen for
// `quality` on the context's renderer; false (with *error) when no GL context can be made.
// `description` says which kind of context and which quality were used.
bool PrepareOffscreenGl(
    GameAppSetup& setup, std::string* error, std::string* description = nullptr,
    engine::render::QualityRequest quality = engine::render::QualityRequest::High);

}  // namespace vellmark
