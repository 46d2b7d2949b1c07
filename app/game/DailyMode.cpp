/*
 * Turns a command line into one daily board file and an exit code. RunMakeDaily has ReadRequest
 * check the arguments before any work starts, then Make builds the board in a scratch copy of the
 * content and WriteWhole puts its text in place. Problems travel back as text in a string
 * reference, and are printed to stderr where the exit code is chosen. The printed line prefixes
 * are a protocol: DailyProcessMaker matches "daily progress" and "daily failed: ", so both sides
 * must change together.
 */
#include "app/game/DailyMode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "levelkit/DailyBoard.h"
#include "levelkit/ScratchContent.h"

namespace vellmark {
namespace {

constexpr const char* kOption = "--make-daily";

struct DailyRequest {
    DailyDate date;
    std::filesystem::path out;
    std::filesystem::path content;
};

// The request, or nothing with the problem in `problem`.
std::optional<DailyRequest> ReadRequest(const std::vector<std::string>& args,
                                        const std::filesystem::path& defaultContent,
                                        std::string& problem) {
    std::optional<std::string> date, out, content;
    // Arguments are taken as name and value pairs, in whatever order they come; the required ones
    // are checked after the loop.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        std::optional<std::string>* slot = name == kOption       ? &date
                                           : name == "--out"     ? &out
                                           : name == "--content" ? &content
                                                                 : nullptr;
        if (!slot) {
            problem = "--make-daily takes only --out FILE and --content DIR, not " + name;
            return std::nullopt;
        }
        // A value that starts with "--" is refused, so "--out --content DIR" is reported as --out
        // wanting a value instead of writing to a file named "--content".
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
            problem = name + " wants a value";
            return std::nullopt;
        }
        if (*slot) {
            problem = name + " is given twice";
            return std::nullopt;
        }
        *slot = args[i + 1];
    }
    std::optional<DailyDate> parsed = ParseDailyDate(date.value_or(""));
    if (!parsed) {
        problem = "--make-daily wants a date YYYY-MM-DD from " + std::to_string(kDailyFirstYear) +
                  " to " + std::to_string(kDailyLastYear) + ", not '" + date.value_or("") + "'";
        return std::nullopt;
    }
    if (!out) {
        problem = "--make-daily needs --out FILE";
        return std::nullopt;
    }
    return DailyRequest{*parsed, *out, content ? std::filesystem::path(*content) : defaultContent};
}

// Written beside the file and renamed over it, so a reader never sees half a board.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& why) {
    std::filesystem::path temporary = file;
    // The temporary file sits in the target's own folder, so the rename stays on one file system,
    // and the process id keeps two makers running at once from sharing it.
    temporary += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a late write error, such as a full disk, into the stream's state before
        // it is tested. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            why = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        why = "cannot move the board to " + file.string() + ": " + ec.message();
        // `why` already holds the message, so `ec` can be reused here.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "daily failed: %s\n", why.c_str());
    return kDailyFailedExit;
}

int Make(const DailyRequest& request) {
    // The tries' warnings (a board that does not pass) are the generator's business, not the
    // caller's: stdout carries only the progress and the result.
    engine::Log::SetConsoleFallback(false);
    RegisterGameContentTypes();
    // The level and the reason are declared outside the try block because they are needed after
    // the scratch copy has gone.
    std::optional<ProvenLevel> level;
    std::string why;
    try {
        ScratchContent scratch(request.content);
        level = MakeDailyBoard(request.date, scratch.root(), why, [](int tries, int maxTries) {
            std::printf("daily progress %d %d\n", tries, maxTries);
            // Standard output is usually block-buffered when it is a pipe, so without the flush
            // the progress lines could all arrive at the end.
            std::fflush(stdout);
        });
    } catch (const std::filesystem::filesystem_error& e) {
        return Fail(std::string("cannot copy the content: ") + e.what());
    }
    if (!level) return Fail("no board for " + FormatDailyDate(request.date) + ": " + why);
    if (!WriteWhole(request.out, level->text, why)) return Fail(why);
    // Printed after the rename, so a reader of this line finds the finished file.
    std::printf("daily done %s\n", request.out.string().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

// Looks for the option at any position, even where a value belongs; ReadRequest does the strict
// reading.
bool WantsMakeDaily(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), kOption) != args.end();
}

int RunMakeDaily(const std::vector<std::string>& args,
                 const std::filesystem::path& defaultContent) {
    std::string problem;
    std::optional<DailyRequest> request = ReadRequest(args, defaultContent, problem);
    if (!request) {
        // This prefix is not "daily failed: ", so DailyProcessMaker reports a usage error by its
        // exit code, 2.
        std::fprintf(stderr, "vellmark: %s\n", problem.c_str());
        return kDailyUsageExit;
    }
    return Make(*request);
}

}  // namespace vellmark
