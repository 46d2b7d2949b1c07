// vellmark: the game. Opens a portrait window and plays the shipped levels with the mouse;
// --headless runs without a window, --screenshot draws frames offscreen into a PNG.
// Run with --help for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/DailyMode.h"
#include "app/game/GameOptions.h"
#include "app/game/RunModes.h"
#include "app/game/SaveFolder.h"
#include "app/game/SessionFile.h"
#include "app/game/SessionSetup.h"
#include "engine/base/Log.h"

namespace {

// Headless and screenshot runs print a report; the game's info lines would bury it.
class WarningsOnly final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& entry) override {
        if (entry.level != engine::LogLevel::Info) console_.Write(entry);
    }

private:
    engine::ConsoleSink console_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (vellmark::WantsMakeDaily(args)) return vellmark::RunMakeDaily(args, GAME_CONTENT_DIR);
    vellmark::CommandLine line = vellmark::ParseCommandLine(args, GAME_CONTENT_DIR);
    if (!line.options) {
        if (line.exitCode == 0) {
            std::fputs(line.message.c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "vellmark: %s\nRun with --help for the options.\n",
                     line.message.c_str());
        return line.exitCode;
    }
    vellmark::GameOptions* options = &*line.options;
    std::string refused;
    if (options->replay && !vellmark::LoadReplay(*options, &refused)) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return vellmark::kReplayRefusedExit;
    }
    // The remote values and the analytics file live beside the save file; the folder stays
    // this process's until it returns. A replay plays on a scratch copy of its recorded one.
    const vellmark::SaveFolderClaim folder =
        options->replaying ? vellmark::ClaimReplayFolder(options->replaying->header)
                           : vellmark::ClaimSaveFolder(*options);
    if (folder.exitCode != 0) {
        std::fprintf(stderr, "%s\n", folder.message.c_str());
        return folder.exitCode;
    }
    if (options->mode != vellmark::RunMode::Windowed)
        engine::Log::AddSink(std::make_shared<WarningsOnly>());
    switch (options->mode) {
        case vellmark::RunMode::Headless:
            return vellmark::RunHeadless(*options);
        case vellmark::RunMode::Screenshot:
            return vellmark::RunScreenshot(*options);
        case vellmark::RunMode::Windowed:
            break;
    }
    return vellmark::RunWindowed(*options);
}
