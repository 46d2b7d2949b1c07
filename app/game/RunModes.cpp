/*
 * Turns the command line's options into a running app, and a finished app into an exit code. A
 * mode calls SetupFrom, adds its own window or renderer, hands the setup to StartApp and closes
 * with EndRun. Failures go to stderr, as a null app or exit code 1.
 */
#include "app/game/RunModes.h"

#include <cstdio>

#include "app/game/DailyProcessMaker.h"
#include "app/game/SessionSetup.h"

namespace vellmark {

GameAppSetup SetupFrom(const GameOptions& options) {
    GameAppSetup setup;
    setup.content = options.content;
    setup.level = options.level;
    setup.width = options.width;
    setup.height = options.height;
    setup.autoplay = options.autoplay;
    setup.devTools = {options.dev || options.testPanel, options.testPanel, options.captureHand};
    setup.dailyToday = options.DailyToday();
    // The lambda keeps its own copy of the content, since it may be called after `options` is
    // gone.
    setup.dailyMakers = [content = options.content] {
        return std::make_unique<DailyProcessMaker>("/proc/self/exe", content);
    };
    return setup;
}

std::unique_ptr<GameApp> StartApp(GameAppSetup setup, const GameOptions& options) {
    std::string error;
    if (!AddSession(setup, options, &error)) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return nullptr;
    }
    auto app = GameApp::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return nullptr;
    }
    app->ScriptTaps(options.taps);
    return app;
}

int EndRun(GameApp& app) {
    // The session ends before its result is read. A replay that differed returns 1 at once, so an
    // autoplay failure in the same run is not printed.
    const bool same = app.EndSession();
    if (const SessionReplay* replay = app.replay()) {
        if (!same) {
            std::fprintf(stderr, "vellmark: %s\n", replay->divergence().c_str());
            return 1;
        }
        std::printf("replay: %d of %d recorded frames played from %s, the same as recorded\n",
                    replay->framesPlayed(), replay->frameCount(), replay->source().c_str());
    }
    if (app.autoplayFailure().empty()) return 0;
    std::fprintf(stderr, "vellmark: autoplay: %s\n", app.autoplayFailure().c_str());
    return 1;
}

}  // namespace vellmark
