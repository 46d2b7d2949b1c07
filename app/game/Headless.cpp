#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"

namespace vellmark {

int RunHeadless(const GameOptions& options) {
    auto app = StartApp(SetupFrom(options), options);
    if (!app) return 1;
    const int frames = options.HeadlessFrames();
    for (int i = 0; i < frames && app->autoplayFailure().empty(); ++i)
        app->Frame();
    const LevelWatch& flow = app->watch();
    for (const std::string& line : flow.log())
        std::printf("%s\n", line.c_str());
    const GameStats& stats = app->stats();
    const BoardLeft left = app->Board();
    std::printf(
        "headless: %d frames (%.2f s of game time), %d level(s) loaded, %d tap(s), %d level(s) "
        "won, now on level %d of %d with %d screw(s) still pinned and %d tile(s) not yet "
        "removed\n",
        stats.frames, static_cast<double>(engine::Time::time()), flow.levelsLoaded(), stats.taps,
        flow.levelsWon(), flow.levelNumber(), flow.levelCount(), left.screwsPinned,
        left.tilesOnBoard);
    if (app->autoplayFailure().empty()) return 0;
    std::fprintf(stderr, "vellmark: autoplay: %s\n", app->autoplayFailure().c_str());
    return 1;
}

}  // namespace vellmark
