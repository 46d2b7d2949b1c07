/*
 * Opens a folder picked from a list by starting an opener program. The position is checked first,
 * then the folder, and its absolute path goes to launch; SpawnDetached starts an argument list as
 * a child process without making the frame wait.
 */
#include "devtools/JumpToDirectory.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

void JumpToDirectory::JumpToSelectedDir() {
    const auto index = static_cast<size_t>(selectedDirPath);
    // A negative position turns into a huge size_t, so this one test catches both ends.
    if (index >= dirPaths.size()) {
        engine::Log::Warning("JumpToDirectory: no folder at position " + std::to_string(index) +
                             " of the list (it holds " + std::to_string(dirPaths.size()) + ")");
        return;
    }
    JumpToDir(dirPaths[index]);
}

void JumpToDirectory::JumpToDir(const std::string& dir) const {
#ifdef __EMSCRIPTEN__
    engine::Log::Info("JumpToDirectory: the browser cannot open folders ('" + dir + "')");
#else
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_directory(dir, error)) {
        engine::Log::Warning("JumpToDirectory: '" + dir + "' is not a folder; nothing opened");
        return;
    }
    const std::string absolute = std::filesystem::absolute(dir, error).lexically_normal().string();
    // If the absolute path cannot be formed, the folder goes out as it was given.
    if (!launch || !launch({kOpener, error ? dir : absolute}))
        engine::Log::Warning("JumpToDirectory: could not start " + std::string(kOpener) + " for '" +
                             dir + "'");
#endif
}

bool JumpToDirectory::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp needs the closing null; the other pointers borrow argv's strings, which outlive
    // the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener may outlive the frame by seconds; a waiting thread keeps it from lingering
    // as a zombie without holding up the game.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means the child was started, not that a folder was shown.
    return true;
#endif
}
