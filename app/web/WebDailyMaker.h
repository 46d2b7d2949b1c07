// WebDailyMaker: the browser's daily maker — a Web Worker (daily-worker.js) running a second
// instance of the game's module with --make-daily, since the board's proof needs a runtime of
// its own. The worker's messages are kept on the page (Module.dailyMaking) and read at each
// Poll; destroying the maker ends the worker.
#pragma once

#include <string>

#include "daily/DailyMaker.h"

namespace vellmark {

class WebDailyMaker final : public Daily::DailyMaker {
public:
    WebDailyMaker() = default;
    ~WebDailyMaker() override;
    WebDailyMaker(const WebDailyMaker&) = delete;
    WebDailyMaker& operator=(const WebDailyMaker&) = delete;

    void Start(const std::string& date) override;
    Daily::MakerStatus Poll() override;

private:
    Daily::MakerStatus status_;
};

}  // namespace vellmark
