// DailyProcessMaker: the desktop's daily maker — this same program started again
// (/proc/self/exe --make-daily DATE --out FILE --content DIR), since the board's proof loads
// the game scene in a runtime of its own, which cannot share this process's.
//
// Its "daily progress TRIES MAXTRIES" lines are read from a non-blocking pipe at each Poll,
// and its "daily failed: WHY" from another; once it has exited (reaped without waiting) the
// file it wrote is the board. Destroying the maker kills a child still running and removes
// its scratch folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "daily/DailyMaker.h"

namespace vellmark {

class DailyProcessMaker final : public Daily::DailyMaker {
public:
    // `program` is run; it is given `content` as its content folder.
    DailyProcessMaker(std::filesystem::path program, std::filesystem::path content);
    ~DailyProcessMaker() override;
    DailyProcessMaker(const DailyProcessMaker&) = delete;
    DailyProcessMaker& operator=(const DailyProcessMaker&) = delete;

    void Start(const std::string& date) override;
    Daily::MakerStatus Poll() override;

private:
    void ReadOutput();
    void TakeLines();
    void Finish(int waitStatus);
    void Fail(std::string why);
    void CloseAll();

    std::filesystem::path program_;
    std::filesystem::path content_;
    std::filesystem::path scratch_;
    pid_t child_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    Daily::MakerStatus status_;
};

}  // namespace vellmark
