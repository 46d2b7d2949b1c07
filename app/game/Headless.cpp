#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"

namespace vellmark {

int RunHeadless(const GameOptions& options) {
    GameAppSetup setup;
    setup.content = options.content;
    setup.level = options.level;
    setup.width = options.width;
    setup.height = options.height;
    setup.autoplay = options.autoplay;
    std::string error;
    auto app = GameApp::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "vellmark: %s\n", error.c_str());
        return 1;
    }
    app->ScriptTaps(options.taps);
    const int frames = static_cast<int>(options.seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        app->Frame();
    for (const std::string& line : app->stats().log)
        std::printf("%s\n", line.c_str());
    const GameStats& stats = app->stats();
    std::printf(
        "headless: %d frames (%.2f s of game time), %d level(s) loaded, %d tap(s), %d level(s) "
        "won, now on level %d of %d with %zu tile(s) and %zu screw(s) left\n",
        stats.frames, static_cast<double>(engine::Time::time()), stats.levelsLoaded, stats.taps,
        stats.completions, app->levelNumber(), app->levelCount(), app->session().Tiles().size(),
        app->session().Screws().size());
    return 0;
}

}  // namespace vellmark
