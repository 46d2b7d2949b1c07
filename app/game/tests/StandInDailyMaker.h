// A daily maker for tests: it "makes" a shipped level, its root renamed "Daily", one try a
// poll up to its tries, or fails with a reason; the tests count the makers the game asked for.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "daily/DailyMaker.h"
#include "daily/DailySetup.h"

namespace vellmark::testing {

// A shipped level file's text, its root named "Daily" as a made board's is.
inline std::string DailyBoardFrom(const std::filesystem::path& levelFile) {
    std::ifstream in(levelFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string name = "\"name\": \"";
    const size_t at = level.find(name);
    if (at == std::string::npos) return level;
    const size_t from = at + name.size();
    return level.replace(from, level.find('"', from) - from, "Daily");
}

class StandInDailyMaker final : public Daily::DailyMaker {
public:
    StandInDailyMaker(std::string levelText, int tries, std::string failure)
        : levelText_(std::move(levelText)), tries_(tries), failure_(std::move(failure)) {}

    void Start(const std::string& date) override { date_ = date; }
    Daily::MakerStatus Poll() override {
        Daily::MakerStatus status;
        status.maxTries = tries_;
        status.tries = ++polls_;
        if (polls_ < tries_) return status;
        if (!failure_.empty()) {
            status.state = Daily::MakerStatus::State::Failed;
            status.why = failure_;
            return status;
        }
        status.state = Daily::MakerStatus::State::Done;
        status.levelText = levelText_;
        return status;
    }

private:
    std::string levelText_;
    int tries_;
    std::string failure_;
    std::string date_;
    int polls_ = 0;
};

// The factory a game is set up with, counting what it hands out.
struct StandInDailyMakers {
    std::string levelText;
    int tries = 60;
    std::string failure;
    std::shared_ptr<int> made = std::make_shared<int>(0);

    Daily::DailySetup::MakerFactory Factory() const {
        return [text = levelText, tries = tries, failure = failure, made = made] {
            ++*made;
            return std::make_unique<StandInDailyMaker>(text, tries, failure);
        };
    }
};

}  // namespace vellmark::testing
