/*
 * Holds the two steps the run modes share: options become a setup, and the setup, once the mode
 * has added its window or renderer, becomes an app.
 */
#include "app/game/RunModes.h"

#include <cstdio>

namespace vellmark {

GameAppSetup SetupFrom(const GameOptions& options) {
    GameAppSetup setup;
    setup.content = options.content;
    setup.level = options.level;
    setup.width = options.width;
    setup.height = options.height;
    setup.autoplay = options.autoplay;
    // Asking for the test panel alone also sets the first flag.
    setup.devTools = {options.dev || options.testPanel, options.testPanel, options.captureHand};
    return setup;
}

std::unique_ptr<GameApp> StartApp(GameAppSetup setup, const GameOptions& options) {
    std::string error;
    auto app = GameApp::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return nullptr;
    }
    app->ScriptTaps(options.taps);
    return app;
}

}  // namespace vellmark
