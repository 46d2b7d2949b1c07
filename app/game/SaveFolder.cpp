#include "app/game/SaveFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "services/save/SaveDirectory.h"
#include "services/save/SaveManager.h"
#include "services/sdk/SdkSetup.h"

namespace vellmark {
namespace {

using Vellmark::Files::SaveFolderLock;
using Vellmark::SaveManager::SaveManager;

void ToEngineLog(engine::LogLevel level, const std::string& text) {
    engine::Log::Write(level, text);
}

std::string InUseMessage(const std::filesystem::path& folder, long holderPid) {
    std::string by = "another game";
    if (holderPid > 0) by += " (pid " + std::to_string(holderPid) + ")";
    return "vellmark: the save folder " + folder.string() + " is in use by " + by +
           "; close it, or start with --scratch-save to play without saving";
}

std::string RefusedMessage(const std::filesystem::path& folder) {
    return "vellmark: the save folder's lock file " +
           (folder / SaveFolderLock::kFileName).string() +
           " is not a regular file; remove it, or start with --scratch-save to play without "
           "saving";
}

// The remote values come from the save folder even when the store does not: a scratch game
// plays the same levels.
std::filesystem::path RemoteConfigFile(const GameOptions& options,
                                       const std::filesystem::path& folder) {
    if (options.remoteConfig) return *options.remoteConfig;
    const std::filesystem::path beside = folder / Vellmark::Sdk::REMOTE_CONFIG_FILE;
    std::error_code ignored;
    return std::filesystem::is_regular_file(beside, ignored) ? beside : std::filesystem::path();
}

SaveFolderClaim PlayOnScratch(const GameOptions& options, const std::filesystem::path& folder) {
    SaveManager::UseScratchStore(Vellmark::SaveManager::DEFAULT_WRITES);
    const std::filesystem::path scratch = SaveManager::Store().FilePath().parent_path();
    engine::Log::Info("playing on a scratch store in " + scratch.string() + "; nothing is saved");
    Vellmark::Sdk::ConfigureFromSaveDir(scratch, RemoteConfigFile(options, folder));
    return {};
}

}  // namespace

SaveFolderClaim ClaimSaveFolder(const GameOptions& options) {
    const std::filesystem::path folder =
        Vellmark::SaveManager::ResolveSaveDirectory(options.saveDir, &ToEngineLog);
    if (options.scratchSave) return PlayOnScratch(options, folder);
    SaveFolderLock::Attempt attempt = SaveFolderLock::Take(folder);
    SaveFolderClaim claim;
    switch (attempt.outcome) {
        case SaveFolderLock::Outcome::InUse:
            return {nullptr, kSaveFolderInUseExit, InUseMessage(folder, attempt.holderPid)};
        case SaveFolderLock::Outcome::Refused:
            return {nullptr, kSaveFolderInUseExit, RefusedMessage(folder)};
        case SaveFolderLock::Outcome::Unavailable:
            engine::Log::Warning("cannot lock the save folder " + folder.string() + " (" +
                                 attempt.reason +
                                 "); another game on it could overwrite this one's progress");
            break;
        case SaveFolderLock::Outcome::Held:
            claim.lock = std::move(attempt.lock);
            break;
    }
    // The resolved folder again: already made, so it resolves to itself.
    SaveManager::OpenDefaultStore(folder.string());
    Vellmark::Sdk::ConfigureFromSaveDir(folder, options.remoteConfig
                                                    ? std::filesystem::path(*options.remoteConfig)
                                                    : std::filesystem::path());
    return claim;
}

}  // namespace vellmark
