#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"

namespace vellmark {

int RunHeadless(const GameOptions& options) {
    auto app = StartApp(SetupFrom(options), options);
    if (!app) return 1;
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
