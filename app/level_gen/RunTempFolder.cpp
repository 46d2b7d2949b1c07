/*
 * Gives the run a private folder under the system's temporary one and has a forked child delete it
 * once the run is over. The constructor sweeps away folders whose owner is dead, makes its own,
 * points TMPDIR at it and then starts the watcher. Parent and child share only a pipe that carries
 * no data: its closing is the whole message. The destructor removes the folder itself and then
 * lets the watcher go.
 */
#include "app/level_gen/RunTempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace {

constexpr const char* kPrefix = "vellmark-gen-";

// The process id in a run folder's name, or 0 for another name.
pid_t OwnerOf(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) return 0;
    size_t at = std::char_traits<char>::length(kPrefix);
    size_t dash = name.find('-', at);
    // Nine digits at most keep the number inside a 32-bit pid_t; "vellmark-gen-4711-ab12cd" gives
    // 4711.
    if (dash == std::string::npos || dash == at || dash - at > 9) return 0;
    pid_t pid = 0;
    for (size_t i = at; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool Alive(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under
    // another user, so ESRCH alone counts as dead.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

void RemoveDeadRuns(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        pid_t owner = OwnerOf(entry.path().filename().string());
        std::error_code ignored;
        if (owner > 0 && !Alive(owner)) std::filesystem::remove_all(entry.path(), ignored);
    }
}

// The watcher's whole life: wait for the run's end, then remove its folder.
[[noreturn]] void Watch(int pipeRead, const std::filesystem::path& folder) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::signal(signal, SIG_IGN);
    // No hold on the run's output: a reader of it sees its end when the run ends.
    int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0) ::dup2(null, fd);
    char byte;
    for (;;) {
        ssize_t got = ::read(pipeRead, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ::_exit(0);
}

}  // namespace

RunTempFolder::RunTempFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    RemoveDeadRuns(temp);
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
    // afterwards holds the real path.
    std::string pattern = (temp / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    ::setenv("TMPDIR", pattern.c_str(), 1);
    StartWatcher();
}

void RunTempFolder::StartWatcher() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    watcher_ = ::fork();
    // The child must close its copy of the write end before it reads; while it held one, its read
    // would never report the end.
    if (watcher_ == 0) {
        ::close(ends[1]);
        Watch(ends[0], path_);
    }
    ::close(ends[0]);
    if (watcher_ < 0) {
        ::close(ends[1]);
        return;
    }
    pipeWrite_ = ends[1];
}

RunTempFolder::~RunTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    // The pipe is closed before the wait, because the watcher exits only after it sees the end;
    // the other order would hang here.
    if (pipeWrite_ >= 0) ::close(pipeWrite_);
    if (watcher_ > 0) ::waitpid(watcher_, nullptr, 0);
}
