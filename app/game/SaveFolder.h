// SaveFolder: the save folder a vellmark process plays on, its own for the whole run.
//
// Before the save store, the remote values or the analytics file are opened, the folder is
// locked (services/files/SaveFolderLock.h). A folder another game holds, or whose lock file is
// not a regular file, stops this one with a message and kSaveFolderInUseExit: it has read and
// written nothing there. With --scratch-save the game plays on a fresh store in a temporary
// folder instead (its analytics go there too; the remote values are read as usual), and takes
// no lock. A folder that cannot be locked at all (no rights, no flock there) is a warning and
// the game plays on unguarded.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game/GameOptions.h"
#include "services/files/SaveFolderLock.h"

namespace vellmark {

inline constexpr int kSaveFolderInUseExit = 3;

struct SaveFolderClaim {
    std::unique_ptr<Vellmark::Files::SaveFolderLock> lock;  // hold it until the game ends
    int exitCode = 0;     // not 0: stop with it, after printing the message
    std::string message;  // the whole line, "vellmark: ..."
};

// Opens the save store and configures the remote values and analytics on the folder.
SaveFolderClaim ClaimSaveFolder(const GameOptions& options);

struct SessionHeader;
// A replay's folder: a scratch store, removed at exit, holding the recording's starting
// save.json and remote-config.json (or neither, when it had none), and the analytics.
SaveFolderClaim ClaimReplayFolder(const SessionHeader& header);

// The open store's file as it is now; none when there is no such file.
std::optional<std::string> ReadStoreText();
// The remote values' file the game reads (the option's, or the save folder's).
std::optional<std::string> ReadRemoteConfigText(const GameOptions& options);

}  // namespace vellmark
