#include "services/save/SaveManager.h"

#include "engine/base/Log.h"
#include "services/save/SaveDirectory.h"

namespace Vellmark::SaveManager {
namespace {

std::unique_ptr<SaveStore>& DefaultStore() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

void ToEngineLog(LogLevel level, const std::string& text) {
    switch (level) {
        case LogLevel::Info:
            engine::Log::Info(text);
            break;
        case LogLevel::Warning:
            engine::Log::Warning(text);
            break;
        case LogLevel::Error:
            engine::Log::Error(text);
            break;
    }
}

}  // namespace

void SaveManager::OpenDefaultStore(std::optional<std::string> saveDirFlag) {
    std::filesystem::path dir = ResolveSaveDirectory(std::move(saveDirFlag), &ToEngineLog);
    UseStore(SaveFilePath(dir));
}

void SaveManager::UseStore(const std::filesystem::path& file) {
    DefaultStore() = std::make_unique<SaveStore>(file, &ToEngineLog);
}

SaveStore& SaveManager::Store() {
    if (!DefaultStore()) OpenDefaultStore();
    return *DefaultStore();
}

}  // namespace Vellmark::SaveManager
