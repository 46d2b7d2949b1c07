// DailySetup: what the program hands the daily board through its runtime: how to make a maker
// for this platform, which UTC day "today" is, and the folder the made boards are kept in.
// A runtime without one offers no daily board (its button says why and does nothing more).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "daily/DailyMaker.h"
#include "daily/UtcDay.h"
#include "engine/core/Runtime.h"

namespace Daily {

class DailySetup final : public engine::RuntimeSystem {
public:
    using MakerFactory = std::function<std::unique_ptr<DailyMaker>()>;

    static DailySetup* Of(engine::Runtime& runtime);
    // Replaces the setup installed before, if any.
    static DailySetup& Install(engine::Runtime& runtime, MakerFactory makers, UtcDay today,
                               std::filesystem::path cacheFolder);

    std::unique_ptr<DailyMaker> NewMaker() const { return makers_ ? makers_() : nullptr; }
    UtcDay today() const { return today_; }
    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }

private:
    MakerFactory makers_;
    UtcDay today_ = 0;
    std::filesystem::path cacheFolder_;
};

}  // namespace Daily
