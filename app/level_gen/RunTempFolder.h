// RunTempFolder: one temporary folder for the whole run of level_gen, removed on every way out.
//
// It is made in the system's temporary folder as "vellmark-gen-<pid>-XXXXXX" and TMPDIR is
// pointed at it, so every scratch folder of the run (the content copies, the scratch save
// store) lands inside. A small watcher process, forked at the start, holds the read end of a
// pipe whose write end only this process has: however this process ends (a return, an
// exception, SIGINT, SIGTERM, even SIGKILL) the pipe closes and the watcher removes the folder.
// The watcher ignores the terminal's signals so that Ctrl-C, which reaches the whole group,
// leaves it to finish. Should the watcher die too, the next run removes the folders of runs no
// longer alive. Make it first in main, before any thread starts: a fork copies only the
// calling thread.
#pragma once

#include <sys/types.h>

#include <filesystem>

class RunTempFolder {
public:
    RunTempFolder();
    ~RunTempFolder();
    RunTempFolder(const RunTempFolder&) = delete;
    RunTempFolder& operator=(const RunTempFolder&) = delete;

    // Empty when the folder could not be made (the run then uses the system's folder).
    const std::filesystem::path& path() const { return path_; }

private:
    void StartWatcher();

    std::filesystem::path path_;
    int pipeWrite_ = -1;
    pid_t watcher_ = -1;
};
