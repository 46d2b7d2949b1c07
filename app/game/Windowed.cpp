/*
 * Plays the game in a real window, and falls back to a headless run when the window or its
 * renderer cannot be made. The window comes first, because the renderer takes its size and draws
 * into its framebuffer. Both are then handed to the game setup, and frames run until the game says
 * to stop.
 */
#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace vellmark {

std::unique_ptr<engine::render::GlRenderer> CreateWindowRenderer(
    const engine::platform::Window& window, engine::render::QualityRequest request,
    std::string* error) {
    // The name describes the current GL context, so the window has to exist before the quality is
    // chosen.
    auto quality = engine::render::ChooseQuality(request, engine::render::CurrentGlRendererName());
    return engine::render::GlRenderer::Create(
        engine::render::ForQuality({.width = window.FramebufferWidth(),
                                    .height = window.FramebufferHeight(),
                                    .toDefaultFramebuffer = true},
                                   quality),
        error);
}

int RunWindowed(const GameOptions& options) {
    std::string why;
    engine::platform::WindowDesc desc;
    desc.width = options.width;
    desc.height = options.height;
    auto window = engine::platform::Window::Create(desc, &why);
    std::unique_ptr<engine::render::GlRenderer> renderer;
    // Skipped without a window, so `why` still holds the window's own reason.
    if (window) renderer = CreateWindowRenderer(*window, options.quality, &why);
    if (!window || !renderer) {
        std::fprintf(stderr, "vellmark: no window (%s); running headless instead\n", why.c_str());
        // The renderer is released before the window it draws into, and both are gone before the
        // headless run starts.
        renderer.reset();
        window.reset();
        return RunHeadless(options);
    }
    GameAppSetup setup = SetupFrom(options);
    setup.window = std::move(window);
    setup.renderer = std::move(renderer);
    setup.realTime = true;
    // The setup owns the window and renderer by now, so the local pointers are empty from here on.
    auto app = StartApp(std::move(setup), options);
    if (!app) return 1;
    while (app->Frame()) {
    }
    const GameStats& stats = app->stats();
    std::printf("played %d frames: %d level(s) loaded, %d tap(s), %d level(s) won\n", stats.frames,
                app->watch().levelsLoaded(), stats.taps, app->watch().levelsWon());
    return EndRun(*app);
}

}  // namespace vellmark
