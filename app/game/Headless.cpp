// The headless run: the game on the null renderer for --seconds of game time, counted from the
// moment the game scene has started its first level (the boot and loading scenes before it
// are reported apart), then a report of the levels, the taps and what is left on the board.
#include <cstdio>

#include "app/game/GameApp.h"
#include "app/game/RunModes.h"

namespace vellmark {

int RunHeadless(const GameOptions& options) {
    auto app = StartApp(SetupFrom(options), options);
    if (!app) return 1;
    const double bootSeconds = engine::Time::time();
    // A replay runs as long as its recording; Frame() is false once it has played it all.
    const int frames = app->replay() ? app->replay()->frameCount() : options.HeadlessFrames();
    for (int i = 0; i < frames && app->autoplayFailure().empty(); ++i)
        if (!app->Frame()) break;
    const double played = engine::Time::time() - bootSeconds;
    const LevelWatch& flow = app->watch();
    for (const std::string& line : flow.log())
        std::printf("%s\n", line.c_str());
    const GameStats& stats = app->stats();
    const BoardLeft left = app->Board();
    std::printf(
        "headless: %d frames (%.2f s of game time after %.2f s of boot and loading), %d level(s) "
        "loaded, %d tap(s), %d level(s) won, now on level %d of %d with %d screw(s) still "
        "pinned and %d tile(s) not yet removed\n",
        stats.frames, played, bootSeconds, flow.levelsLoaded(), stats.taps, flow.levelsWon(),
        flow.levelNumber(), flow.levelCount(), left.screwsPinned, left.tilesOnBoard);
    return EndRun(*app);
}

}  // namespace vellmark
