// JumpToDirectory: opens one of two configured folders in the desktop's file browser, for
// developers looking at save files or captures.
//
// The folder goes to the desktop's opener (xdg-open) as an argument of its own, never through
// a shell, and as an absolute path, so no folder name can read as an option. Only an existing
// folder is opened: anything else logs a warning naming it, as does a selection past the end
// of the list. The browser build has no processes to start: it only logs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

enum class DirPath { Path1 = 0, Path2 = 1 };

class JumpToDirectory : public engine::Behaviour {
public:
    static constexpr const char* kOpener = "xdg-open";
    // Starts a program with its arguments; false when it could not be started.
    using Launch = std::function<bool(const std::vector<std::string>& argv)>;

    DirPath selectedDirPath = DirPath::Path1;
    std::vector<std::string> dirPaths;
    // How the opener is started; tests put their own here.
    Launch launch = &SpawnDetached;

    void JumpToSelectedDir();

    // Starts argv[0] (looked up on PATH) and reaps it in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    void JumpToDir(const std::string& dir) const;
};
