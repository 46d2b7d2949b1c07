/*
 * Counts the renames made through it and kills the process at a chosen one, so that a test can
 * stop a save at an exact point. The environment variable gives the side of the rename and its
 * number; an unset, empty or malformed value yields no object.
 */
#include "services/save/SaveFault.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Vellmark::SaveManager {
namespace {

class KillingFileCalls : public Files::FileCalls {
public:
    KillingFileCalls(int nth, bool afterRename) : nth_(nth), afterRename_(afterRename) {}

    int Rename(const char* from, const char* to) override {
        // Each call counts, so with N = 2 the first rename passes untouched and the second is due.
        const bool due = ++renames_ == nth_;
        // SIGKILL cannot be caught, so no destructor or exit handler gets to finish the save.
        if (due && !afterRename_) ::kill(::getpid(), SIGKILL);
        const int result = Files::FileCalls::Rename(from, to);
        if (due) ::kill(::getpid(), SIGKILL);
        return result;
    }

private:
    int nth_;
    bool afterRename_;
    int renames_ = 0;
};

// The N of "<prefix>N", or 0.
int CountAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return 0;
    text.remove_prefix(prefix.size());
    int n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole rest must be a positive int: "2x", "0" and an overflowing number give 0, which the
    // caller's if takes as no match.
    return error == std::errc() && end == text.data() + text.size() && n > 0 ? n : 0;
}

}  // namespace

std::unique_ptr<Files::FileCalls> SaveFaultFromEnvironment(const LogSink& log) {
    const char* value = std::getenv(SAVE_FAULT_ENV);
    if (value == nullptr || value[0] == '\0') return nullptr;
    if (int n = CountAfter(value, "kill-before-rename:"))
        return std::make_unique<KillingFileCalls>(n, false);
    if (int n = CountAfter(value, "kill-after-rename:"))
        return std::make_unique<KillingFileCalls>(n, true);
    log(LogLevel::Error, std::string(SAVE_FAULT_ENV) + "=\"" + value +
                             "\" is neither kill-before-rename:N nor kill-after-rename:N "
                             "(N from 1); ignored");
    return nullptr;
}

}  // namespace Vellmark::SaveManager
