/*
 * Plays a run offscreen and writes one picture of it. The GL context has to be in the setup before
 * StartApp, which takes the setup over by move. With bootFrame above 0 the picture is asked for in
 * the setup and the run ends once the app is made; otherwise the frames are played, the picture is
 * saved and EndRun gives the exit code.
 */
#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/OffscreenGl.h"
#include "app/game/RunModes.h"
#include "engine/graphics/RenderSystem.h"

namespace vellmark {

int RunScreenshot(const GameOptions& options) {
    GameAppSetup setup = SetupFrom(options);
    std::string error, surface;
    // The documented pictures keep their quality on any machine unless a quality is asked for.
    auto quality = options.quality == engine::render::QualityRequest::Auto
                       ? engine::render::QualityRequest::High
                       : options.quality;
    if (!PrepareOffscreenGl(setup, &error, &surface, quality)) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return 1;
    }
    // Set before the app is created, because no call to Frame follows in this mode.
    if (options.bootFrame > 0) {
        setup.bootPictureFrame = options.bootFrame;
        setup.bootPicture = options.screenshot;
    }
    auto app = StartApp(std::move(setup), options);
    if (!app) return 1;
    if (options.bootFrame > 0) {
        std::printf("%s: frame %d from the boot scene (of %d), drawn on %s\n",
                    options.screenshot.c_str(), options.bootFrame, app->bootFrames(),
                    surface.c_str());
        return 0;
    }
    for (int i = 0; i < options.frames && app->autoplayFailure().empty(); ++i)
        app->Frame();
    // Saved before EndRun, so a replay that differed still leaves its picture although the exit
    // code is 1.
    if (!app->render().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "vellmark: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    const GameStats& stats = app->stats();
    std::printf("%s: frame %d of level %d (%s), %d tap(s), %d level(s) won, drawn on %s\n",
                options.screenshot.c_str(), stats.frames, app->watch().levelNumber(),
                app->watch().levelPath().c_str(), stats.taps, app->watch().levelsWon(),
                surface.c_str());
    return EndRun(*app);
}

}  // namespace vellmark
