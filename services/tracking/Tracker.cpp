/*
 * Routes analytics to PublisherSdk by two paths. The Track overloads meet in Send, which fills in
 * level 1 or empty parameters, echoes the name if logging is on, and sends a custom event. The
 * watched-video calls read a counter from the save manager and send an app event when it holds a
 * milestone.
 */
#include "services/tracking/Tracker.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "services/save/SaveManager.h"

namespace Tracking {
namespace {

constexpr std::array kRewardedMilestones = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25};
// Unlike the rewarded list this one skips 4 and 6 and runs on to 40.
constexpr std::array kInterMilestones = {1, 2, 3, 5, 7, 8, 10, 15, 20, 25, 30, 40};

template <size_t N>
bool IsMilestone(const std::array<int, N>& milestones, int value) {
    return std::find(milestones.begin(), milestones.end(), value) != milestones.end();
}

Vellmark::SaveManager::SaveManager& Counters() {
    return Vellmark::SaveManager::SaveManager::I();
}

}  // namespace

void Tracker::Track(const std::string& eventName) {
    Send(eventName, 1, {});
}

void Tracker::Track(const std::string& eventName, int level) {
    Send(eventName, level, {});
}

void Tracker::Track(const std::string& eventName, const Vellmark::Sdk::Parameters& parameters) {
    Send(eventName, 1, parameters);
}

void Tracker::TrackWatchedRewarded() {
    engine::Log::Info("Tracking Watched Rewarded");
    // The count is read as it stands, so a caller must raise it before this call. At 10 the event
    // is "Watched 10 Rewarded Video"; at 9 nothing is sent.
    int count = Counters().watchedRewardedCount;
    if (!IsMilestone(kRewardedMilestones, count)) return;
    LogSocialAppEvent("Watched " + std::to_string(count) + " Rewarded Video");
}

void Tracker::TrackWatchedInterCount() {
    int count = Counters().watchedInterCount;
    if (!IsMilestone(kInterMilestones, count)) return;
    LogSocialAppEvent("Watched " + std::to_string(count) + " Fullscreen Video");
}

void Tracker::Send(const std::string& eventName, int level,
                   const Vellmark::Sdk::Parameters& parameters) {
    Log(eventName);
    Vellmark::Sdk::PublisherSdk::I().CustomEvent(eventName, level, parameters);
}

void Tracker::Log(const std::string& eventName) {
    if (logsEnabled) engine::Log::Info("tracking event " + eventName);
}

void Tracker::LogSocialAppEvent(const std::string& ev) {
    Vellmark::Sdk::PublisherSdk::I().AppEvent(ev);
}

}  // namespace Tracking
