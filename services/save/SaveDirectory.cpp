/*
 * Chooses one save directory from the flag and the environment, tries to create it and builds the
 * store file's path inside it. The choice itself does not touch the disk; only
 * ResolveSaveDirectory does, and when creation fails it logs a reason drawn from the path's own
 * parts and still returns the path.
 */
#include "services/save/SaveDirectory.h"

#include <cstdlib>
#include <system_error>

namespace Vellmark::SaveManager {

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return std::string(value);
}

std::filesystem::path PickDirectory(std::optional<std::string> flag) {
    if (flag && !flag->empty()) return *flag;
    if (auto dir = NonEmptyEnv(SAVE_DIR_ENV)) return *dir;
    if (auto xdg = NonEmptyEnv("XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        // A relative value falls through: XDG_DATA_HOME=data with HOME=/home/ada gives
        // /home/ada/.local/share/vellmark.
        if (base.is_absolute()) return base / "vellmark";
    }
    if (auto home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "vellmark";
    }
    return "vellmark";
}

// Why the folder could not be made, in the player's words when a file stands in its way.
std::string WhyNotMade(const std::filesystem::path& directory, const std::error_code& error) {
    // Grows the path part by part, so the first non-folder on the way is the one named: for /a/b/c
    // with a file at /a/b, the message names /a/b.
    std::filesystem::path prefix;
    for (const auto& part : directory) {
        prefix /= part;
        std::error_code ignored;
        auto status = std::filesystem::status(prefix, ignored);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
            return prefix.string() + " is a file, not a folder";
    }
    // Nothing stands in the way, so the cause is another one, such as missing permission.
    return error.message();
}

}  // namespace

std::filesystem::path ResolveSaveDirectory(std::optional<std::string> flag, const LogSink& log) {
    std::filesystem::path directory = PickDirectory(std::move(flag));
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        log(LogLevel::Error, "cannot create save directory " + directory.string() + ": " +
                                 WhyNotMade(directory, error));
    }
    return directory;
}

std::filesystem::path SaveFilePath(const std::filesystem::path& directory) {
    return directory / SAVE_FILE_NAME;
}

}  // namespace Vellmark::SaveManager
