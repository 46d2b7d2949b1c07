#include "services/save/SaveManager.h"

#include <string>
#include <utility>

#include "core/Keys.h"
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

void SaveManager::LoadOnAwake() {
    if (ILevelProgress* progress = Progress()) progress->LoadValues();
}

void SaveManager::SaveOnExit() {
    if (ILevelProgress* progress = Progress()) progress->SaveValues();
}

void SaveManager::SaveLifeTimeElapsedTime() {
    SaveValue(Keys::LIFE_TIME_ELAPSED_TIME_SAVE_KEY, lifeTimeElapsedTime);
}

void SaveManager::SaveTimeSpentEvent() {
    const std::pair<int, bool> flags[] = {
        {5, timeSpentEventSentMin5},   {10, timeSpentEventSentMin10}, {15, timeSpentEventSentMin15},
        {20, timeSpentEventSentMin20}, {25, timeSpentEventSentMin25}, {30, timeSpentEventSentMin30},
        {40, timeSpentEventSentMin40}, {50, timeSpentEventSentMin50},
    };
    for (const auto& [minutes, sent] : flags) {
        SaveValue(std::string(Keys::TIME_SPENT_EVENT_SAVE_KEY) + std::to_string(minutes), sent);
    }
}

void SaveManager::SaveWatchedRewardedCount() {
    SaveValue(Keys::WATCHED_REWARDED_COUNT_SAVE_KEY, watchedRewardedCount);
}

void SaveManager::SaveWatchedInterCount() {
    SaveValue(Keys::WATCHED_INTER_COUNT_SAVE_KEY, watchedInterCount);
}

}  // namespace Vellmark::SaveManager
