// The game on fuzzed outside values: the input is a save file and a remote-config.json, in that
// order, split at the first line that holds only "%%" (without one, all of it is the save
// file). Both are written into a fresh save folder, the store and the remote values are set
// up from it as the program does at start, and the game scene plays kFrames headless frames
// with the autoplay, so the level and cadence logic behind the readers runs on what they let
// through. A game that does not start is fine (the error names why); a crash, a sanitizer
// report or a hang is not.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/game/GameApp.h"
#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "services/save/SaveManager.h"
#include "services/sdk/PublisherSdk.h"
#include "services/sdk/SdkSetup.h"

namespace {

constexpr int kFrames = 300;
constexpr std::string_view kSplit = "\n%%\n";

// A save folder of its own for one input, removed with it.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellmark-fuzz-game-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Write(const char* name, std::string_view bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

std::filesystem::path Content() {
    const char* shipped = std::getenv("GAME_CONTENT_DIR");
    return shipped ? shipped : GAME_CONTENT_DIR;
}

void Play(const std::filesystem::path& content) {
    vellmark::GameAppSetup setup;
    setup.content = content;
    setup.autoplay = true;
    std::string error;
    std::unique_ptr<vellmark::GameApp> app = vellmark::GameApp::Create(std::move(setup), &error);
    for (int frame = 0; app && frame < kFrames && app->Frame(); ++frame) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered =
        (engine::Log::SetConsoleFallback(false), ::RegisterGameContentTypes(), true);
    (void)registered;
    engine::ScopedLogCapture quiet;  // warnings and errors are expected; kept off the terminal
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find(kSplit);
    SaveFolder folder;
    if (folder.path().empty()) return 0;
    folder.Write("save.json", input.substr(0, split));
    if (split != std::string_view::npos)
        folder.Write("remote-config.json", input.substr(split + kSplit.size()));
    Vellmark::SaveManager::SaveManager::UseStore(folder.path() / "save.json");
    Vellmark::Sdk::ConfigureFromSaveDir(folder.path());
    Play(Content());
    Vellmark::Sdk::PublisherSdk::I().Reset();
    Vellmark::SaveManager::SaveManager::UseScratchStore();
    return 0;
}
