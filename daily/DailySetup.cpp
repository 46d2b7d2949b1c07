/*
 * Stores the daily board's setup as a system of the runtime, where the daily code looks it up.
 */
#include "daily/DailySetup.h"

namespace Daily {

DailySetup* DailySetup::Of(engine::Runtime& runtime) {
    return runtime.GetSystem<DailySetup>();
}

DailySetup& DailySetup::Install(engine::Runtime& runtime, MakerFactory makers, UtcDay today,
                                std::filesystem::path cacheFolder) {
    DailySetup* setup = Of(runtime);
    // An existing system is refilled in place, so pointers obtained from Of stay good.
    if (!setup) setup = &runtime.AddSystem<DailySetup>();
    setup->makers_ = std::move(makers);
    setup->today_ = today;
    setup->cacheFolder_ = std::move(cacheFolder);
    return *setup;
}

}  // namespace Daily
