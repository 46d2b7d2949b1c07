/*
 * Chooses the folder this process plays on, opens the save store there and configures the SDK from
 * the same folder. An ordinary claim resolves the folder, takes its lock and only then opens the
 * store; scratch and replay claims use a scratch store without a lock. The result is a
 * SaveFolderClaim, where a nonzero exit code means stop and a default one means play on. The two
 * Read functions give back file texts and claim nothing.
 */
#include "app/game/SaveFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/game/SessionRecording.h"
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
    // A pid of 0 or below is left out of the message, which then says just "another game".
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
    // The option wins without a check, so a missing file there does not fall back to the folder's.
    // The folder's own file counts only when it is a regular file; otherwise the path is empty.
    // With the error_code overload, a folder that cannot be examined gives false and does not
    // throw.
    if (options.remoteConfig) return *options.remoteConfig;
    const std::filesystem::path beside = folder / Vellmark::Sdk::REMOTE_CONFIG_FILE;
    std::error_code ignored;
    return std::filesystem::is_regular_file(beside, ignored) ? beside : std::filesystem::path();
}

SaveFolderClaim PlayOnScratch(const GameOptions& options, const std::filesystem::path& folder) {
    SaveManager::UseScratchStore(Vellmark::SaveManager::DEFAULT_WRITES);
    // Asked after UseScratchStore, so this is the scratch store's folder and not the player's.
    const std::filesystem::path scratch = SaveManager::Store().FilePath().parent_path();
    engine::Log::Info("playing on a scratch store in " + scratch.string() + "; nothing is saved");
    Vellmark::Sdk::ConfigureFromSaveDir(scratch, RemoteConfigFile(options, folder));
    return {};
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::error_code error;
    // An empty path, a missing file and a directory all give nullopt, while an empty file gives an
    // empty text. Callers can so tell "no file" from "nothing in it".
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out.write(text.data(), static_cast<std::streamsize>(text.size())));
}

}  // namespace

std::optional<std::string> ReadStoreText() {
    return ReadText(SaveManager::Store().FilePath());
}

std::optional<std::string> ReadRemoteConfigText(const GameOptions& options) {
    if (options.remoteConfig) return ReadText(*options.remoteConfig);
    // Resolved from the options and not taken from the open store: in a scratch game the store
    // lies elsewhere, while the remote values still come from the save folder.
    const std::filesystem::path folder =
        Vellmark::SaveManager::ResolveSaveDirectory(options.saveDir, &ToEngineLog);
    return ReadText(RemoteConfigFile(options, folder));
}

SaveFolderClaim ClaimReplayFolder(const SessionHeader& header) {
    // Opened first to get a folder to write into. The recorded files can only be placed once that
    // folder is known, which is why the store is opened a second time below.
    SaveManager::UseScratchStore();
    const std::filesystem::path file = SaveManager::Store().FilePath();
    const std::filesystem::path folder = file.parent_path();
    const std::filesystem::path remote = folder / Vellmark::Sdk::REMOTE_CONFIG_FILE;
    // A value that is none writes no file, so a recording that began without a save replays
    // without one. A failed write stops the run, since the replay would start from another state
    // than the recorded game did.
    if ((header.save && !WriteText(file, *header.save)) ||
        (header.remoteConfig && !WriteText(remote, *header.remoteConfig)))
        return {nullptr, 1, "vellmark: cannot write the recorded save into " + folder.string()};
    // The same file again: the store reads what was just written, and the folder stays.
    SaveManager::UseStore(file);
    Vellmark::Sdk::ConfigureFromSaveDir(folder,
                                        header.remoteConfig ? remote : std::filesystem::path());
    return {};
}

SaveFolderClaim ClaimSaveFolder(const GameOptions& options) {
    const std::filesystem::path folder =
        Vellmark::SaveManager::ResolveSaveDirectory(options.saveDir, &ToEngineLog);
    // Leaves before the lock is tried, so a scratch game can run beside a game that holds the
    // folder.
    if (options.scratchSave) return PlayOnScratch(options, folder);
    SaveFolderLock::Attempt attempt = SaveFolderLock::Take(folder);
    SaveFolderClaim claim;
    // InUse and Refused return before the store is opened. Held and Unavailable both go on with
    // exit code 0, and differ in claim.lock: it is null when the folder could not be locked.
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
