/*
 * Runs the board maker as a child process and turns its output into a MakerStatus. Start makes the
 * scratch folder and two pipes and spawns the child; each Poll empties the pipes and checks for an
 * exit without blocking, and Finish settles on Done or Failed. Once the status has left Making,
 * Poll just returns it. The value -1 marks a child or descriptor that is not held, which lets the
 * cleanup run at any stage. Start overwrites the folder, pid and descriptors, so one object serves
 * one Start.
 */
#include "app/game/DailyProcessMaker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "services/save/DurableFile.h"

extern char** environ;

namespace vellmark {

namespace {

// Everything there is to read now, without waiting; false once the writer has closed it.
bool Drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 is end of file and gives false; an empty pipe that is still open gives -1
        // with EAGAIN and so true. This relies on the descriptor being non-blocking, or the loop
        // would wait in read.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

std::string LastLineStartingWith(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    std::string line, found;
    // The last match wins, and a final line without a newline counts too, unlike in TakeLines.
    while (std::getline(lines, line))
        if (line.rfind(prefix, 0) == 0) found = line.substr(prefix.size());
    return found;
}

}  // namespace

DailyProcessMaker::DailyProcessMaker(std::filesystem::path program, std::filesystem::path content)
    : program_(std::move(program)), content_(std::move(content)) {}

DailyProcessMaker::~DailyProcessMaker() {
    // The test matters: kill with -1 would signal every process this one may signal. Waiting after
    // the kill reaps the child, so it can no longer write into the folder removed below.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    CloseAll();
    std::error_code ignored;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

void DailyProcessMaker::Start(const std::string& date) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "vellmark-daily-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return Fail(std::string("no scratch folder: ") + std::strerror(errno));
    // Set after mkdtemp has succeeded, so a failure leaves the path empty and the destructor
    // removes nothing.
    scratch_ = folder;
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies that dup2 makes on
    // its stdout and stderr do not inherit the flag.
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return Fail(std::string("no pipe: ") + std::strerror(errno));
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return Fail(std::string("no pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    const std::string out = (scratch_ / "daily.json").string();
    std::vector<std::string> words = {program_.string(), "--make-daily",   date, "--out", out,
                                      "--content",       content_.string()};
    // These pointers refer into `words`, which must not change until the spawn has returned.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned =
        ::posix_spawn(&child_, program_.c_str(), &actions, nullptr, argv.data(), environ);
    // The child has its own copies by now. If the parent kept the write ends closed below, the
    // pipes would not report end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(err_, F_SETFL, O_NONBLOCK);
    if (spawned != 0) {
        // After a failed spawn the pid's value is unspecified, so it is reset before the
        // destructor can use it. The error is the return value, not errno.
        child_ = -1;
        Fail("the maker did not start: " + std::string(std::strerror(spawned)));
    }
}

Daily::MakerStatus DailyProcessMaker::Poll() {
    if (status_.state != Daily::MakerStatus::State::Making) return status_;
    // Reading at each Poll also keeps a full pipe from blocking the child in a write.
    ReadOutput();
    int waitStatus = 0;
    const pid_t reaped = child_ > 0 ? ::waitpid(child_, &waitStatus, WNOHANG) : 0;
    if (reaped == child_) {
        // A reaped pid may be given to another process, so it is forgotten at once.
        child_ = -1;
        // Picks up what the child wrote between the first read and its exit; Finish closes the
        // pipes.
        ReadOutput();
        Finish(waitStatus);
    }
    return status_;
}

void DailyProcessMaker::ReadOutput() {
    if (out_ >= 0) Drain(out_, outText_);
    if (err_ >= 0) Drain(err_, errText_);
    TakeLines();
}

// Only whole lines count; a line cut by the pipe waits for its end.
void DailyProcessMaker::TakeLines() {
    // With "daily progress 2 9\ndaily pro" buffered, tries becomes 2 and maxTries 9, and "daily
    // pro" stays for the next read. Whole lines of another form are dropped.
    for (size_t end; (end = outText_.find('\n')) != std::string::npos;) {
        const std::string line = outText_.substr(0, end);
        outText_.erase(0, end + 1);
        int tries = 0, maxTries = 0;
        if (std::sscanf(line.c_str(), "daily progress %d %d", &tries, &maxTries) == 2) {
            status_.tries = tries;
            status_.maxTries = maxTries;
        }
    }
}

void DailyProcessMaker::Finish(int waitStatus) {
    CloseAll();
    // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first.
    if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
        std::string why = LastLineStartingWith(errText_, "daily failed: ");
        if (why.empty())
            why = WIFEXITED(waitStatus) ? "the maker stopped with exit code " +
                                              std::to_string(WEXITSTATUS(waitStatus))
                                        : "the maker was killed";
        return Fail(why);
    }
    // The name must match the --out path built in Start. The text is copied into the status, so
    // the board outlives the scratch folder.
    const Vellmark::SaveManager::ReadResult made =
        Vellmark::SaveManager::ReadWholeFile(scratch_ / "daily.json");
    if (made.status != Vellmark::SaveManager::ReadStatus::Ok)
        return Fail("the maker wrote no board: " + made.error);
    status_.state = Daily::MakerStatus::State::Done;
    status_.levelText = made.text;
}

void DailyProcessMaker::Fail(std::string why) {
    status_.state = Daily::MakerStatus::State::Failed;
    status_.why = std::move(why);
}

void DailyProcessMaker::CloseAll() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
    // Resetting both makes a second call harmless: Finish closes them, and the destructor calls
    // this again.
    out_ = err_ = -1;
}

}  // namespace vellmark
