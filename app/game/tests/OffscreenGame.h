// The game drawn for real on a headless EGL context, for tests that judge the picture.
#pragma once

#include <string>

#include "app/game/GameApp.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GlRenderer.h"

namespace vellmark::testing {

// Gives the setup a headless GL context and a renderer of the setup's size. False, with the
// reason, when the machine has no EGL surfaceless GLES3 context (the test is skipped then); a
// renderer that cannot be made leaves setup.renderer null, with the reason.
inline bool UseOffscreenGl(GameAppSetup& setup, int shadowMapSize, std::string* error) {
    auto context = engine::platform::HeadlessContext::Create(error);
    if (!context) return false;
    setup.context = std::move(context);
    setup.renderer = engine::render::GlRenderer::Create(
        {.width = setup.width, .height = setup.height, .shadowMapSize = shadowMapSize}, error);
    return true;
}

}  // namespace vellmark::testing
