#include "services/save/SaveManager.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/Keys.h"
#include "engine/base/Log.h"
#include "services/save/SaveDirectory.h"
#include "services/save/SaveFault.h"

namespace Vellmark::SaveManager {
namespace {

// The folder of the scratch store in use, removed with it.
class ScratchFolder {
public:
    ~ScratchFolder() { Remove(); }
    std::filesystem::path Make() {
        Remove();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellmark-scratch-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the X characters in pattern with the name it
        // chose. path_ is set only on success, so Remove deletes nothing but a folder made here.
        if (::mkdtemp(pattern.data()) == nullptr) return {};
        path_ = pattern;
        return path_;
    }
    const std::filesystem::path& Path() const { return path_; }
    void Remove() {
        if (path_.empty()) return;
        // Remove also runs in the destructor, so a failed deletion is ignored instead of thrown.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }

private:
    std::filesystem::path path_;
};

// The game's store, the calls it writes through (the kill tests' ones, when asked for) and its
// scratch folder; the store goes first, so that its last write lands before the folder goes.
struct DefaultStoreSlot {
    // The plain calls and the engine log are made before it, so that they outlive it: a
    // background store's last write and its report run when it goes, at the program's end.
    DefaultStoreSlot() {
        Files::FileCalls::Posix();
        engine::Log::RemoveSink(nullptr);
    }
    std::unique_ptr<Files::FileCalls> calls;
    ScratchFolder scratch;
    std::unique_ptr<SaveStore> store;
};

DefaultStoreSlot& Slot() {
    static DefaultStoreSlot slot;
    return slot;
}

std::unique_ptr<SaveStore>& DefaultStore() {
    return Slot().store;
}

ScratchFolder& Scratch() {
    return Slot().scratch;
}

void ToEngineLog(LogLevel level, const std::string& text) {
    engine::Log::Write(level, text);
}

}  // namespace

std::filesystem::path SaveManager::OpenDefaultStore(std::optional<std::string> saveDirFlag) {
    std::filesystem::path dir = ResolveSaveDirectory(std::move(saveDirFlag), &ToEngineLog);
    UseStore(SaveFilePath(dir), DEFAULT_WRITES);
    return dir;
}

void SaveManager::UseStore(const std::filesystem::path& file, SaveWrites writes) {
    DefaultStoreSlot& slot = Slot();
    slot.store.reset();
    slot.calls = SaveFaultFromEnvironment(&ToEngineLog);
    Files::FileCalls& calls = slot.calls ? *slot.calls : Files::FileCalls::Posix();
    slot.store = std::make_unique<SaveStore>(file, &ToEngineLog, calls, writes);
    if (file.parent_path() != Scratch().Path()) Scratch().Remove();
}

void SaveManager::UseScratchStore(SaveWrites writes) {
    // Its last write goes to the folder that Make replaces.
    DefaultStore().reset();
    std::filesystem::path folder = Scratch().Make();
    if (folder.empty()) {
        engine::Log::Error("could not make a scratch folder for the save store");
        folder = std::filesystem::temp_directory_path();
    }
    DefaultStore() = std::make_unique<SaveStore>(folder / "save.json", &ToEngineLog,
                                                 Files::FileCalls::Posix(), writes);
}

// The reference is good until the next call that sets a store, which destroys this one.
SaveStore& SaveManager::Store() {
    if (!DefaultStore()) OpenDefaultStore();
    return *DefaultStore();
}

void SaveManager::Flush() {
    if (DefaultStore()) DefaultStore()->Flush();
}

// A failed background write is said the frame after it failed, not at the next save.
void SaveManager::Update() {
    if (DefaultStore()) DefaultStore()->ReportFinishedWrites();
}

void SaveManager::OnApplicationQuit() {
    SaveOnExit();
    Flush();
}

void SaveManager::LoadOnAwake() {
    // Without a registered progress object, loading and saving do nothing.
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
        // Each flag has its own key, the shared prefix followed by the minutes, so 25 gives a key
        // ending in "25". All eight are written, sent or not. Changing a number in the table
        // changes its key, and the value saved under the old key is no longer updated.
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
