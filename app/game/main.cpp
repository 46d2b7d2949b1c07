// vellmark: the game. Opens a portrait window and plays the shipped levels with the mouse;
// --headless runs without a window, --screenshot draws frames offscreen into a PNG.
// Run with --help for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game/GameOptions.h"
#include "app/game/RunModes.h"
#include "engine/base/Log.h"
#include "services/save/SaveManager.h"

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
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = vellmark::ParseOptions(args, GAME_CONTENT_DIR, &error);
    if (!options) {
        bool help = error == vellmark::Usage();
        std::fprintf(help ? stdout : stderr, "%s%s", error.c_str(), help ? "" : "\n");
        return help ? 0 : 2;
    }
    // Opened lazily otherwise, at the first value read or written.
    if (options->saveDir) Vellmark::SaveManager::SaveManager::OpenDefaultStore(options->saveDir);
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
