// GameProgram: the vellmark program started as a child process by a test, its output kept in
// files beside the test's other files. VELLMARK_PROGRAM names the program (set by the test's
// target).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace vellmark::testing {

struct GameProgram {
    pid_t pid = -1;
    std::filesystem::path out, err;

    // Started with `args`; its output goes to NAME.out and NAME.err in `logs`.
    static GameProgram Start(const std::filesystem::path& logs, const std::string& name,
                             const std::vector<std::string>& args) {
        GameProgram program{-1, logs / (name + ".out"), logs / (name + ".err")};
        std::vector<std::string> words{VELLMARK_PROGRAM};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, program.out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, program.err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&program.pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
            program.pid = -1;
        posix_spawn_file_actions_destroy(&files);
        return program;
    }

    // The exit code, or -1 for a program that did not start or did not exit by itself.
    int Wait() const {
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string Out() const { return Read(out); }
    std::string Err() const { return Read(err); }

private:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace vellmark::testing
