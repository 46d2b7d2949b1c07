// Where the game keeps its save file on this machine.
//
// The directory is, in order of preference:
//   1. the command-line flag, when given (for tests, tools and several profiles side by side);
//   2. $VELLMARK_SAVE_DIR, when set and not empty;
//   3. $XDG_DATA_HOME/vellmark, when XDG_DATA_HOME is an absolute path (the XDG rules ignore
//      empty or relative values);
//   4. $HOME/.local/share/vellmark, when HOME is set and not empty;
//   5. "vellmark" under the current directory, as a last resort.
// The directory is created if it does not exist yet; the store file inside it is "save.json".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/save/SaveLog.h"

namespace Vellmark::SaveManager {

inline constexpr const char* SAVE_FILE_NAME = "save.json";
inline constexpr const char* SAVE_DIR_ENV = "VELLMARK_SAVE_DIR";

// Picks the save directory as described above and creates it. A directory that cannot be created
// is still returned (the store then reports each failed write) and the failure is logged.
std::filesystem::path ResolveSaveDirectory(std::optional<std::string> flag,
                                           const LogSink& log = StderrLogSink());

// The store file inside a save directory.
std::filesystem::path SaveFilePath(const std::filesystem::path& directory);

}  // namespace Vellmark::SaveManager
