/*
 * Reads a level through std::async into a forked database, whose future brings back the fork, the
 * outcome and the errors together. TakeIn then either merges the fork or logs the errors.
 */
#include "flow/TemplatePreload.h"

#include <chrono>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Template.h"
#include "flow/GameLevelData.h"

namespace Managers {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kReadLaunch = std::launch::deferred;
#else
constexpr std::launch kReadLaunch = std::launch::async;
#endif

}  // namespace

TemplatePreload::TemplatePreload(engine::content::AssetDatabase& assets, std::string path)
    : assets_(assets), path_(std::move(path)) {
    // The fork is made on the calling thread, before the read starts, and the path is copied, so
    // the task uses nothing of this object.
    reading_ = std::async(kReadLaunch, [fork = assets_.Fork(), path = path_]() mutable {
        Read read;
        auto level = fork->Load<Vellmark::SO::GameLevelData>(path, read.errors);
        // Level data that names no template counts as loaded; one that names a template needs it
        // to load too.
        read.loaded = level && (!level->levelTemplate ||
                                level->levelTemplate.Load(*fork, read.errors) != nullptr);
        read.fork = std::move(fork);
        return read;
    });
}

bool TemplatePreload::Ready() const {
    if (!reading_.valid()) return true;
    // A deferred read runs when taken in: the frame after the one that started it.
    return reading_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

void TemplatePreload::TakeIn() {
    if (!reading_.valid()) return;
    // get() leaves the future invalid, so later calls return early and Ready answers true.
    Read read = reading_.get();
    if (!read.loaded) {
        engine::Log::Error(
            "the level '" + path_ + "' could not be loaded" +
            (read.errors.empty() ? "" : ": " + engine::content::JoinErrors(read.errors)));
        return;
    }
    assets_.Adopt(*read.fork);
}

}  // namespace Managers
