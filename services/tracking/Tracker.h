// Tracker: the facade for custom analytics events and the watched-advertisement milestones.
//
// Custom events go to the publisher's SDK (level 1 unless given); a milestone goes to the
// social-network SDK when the save manager's counter holds one of the milestone values. The
// milestone calls neither change the counters nor remember what they sent: the same value
// sends the same event again.
#pragma once

#include <string>

#include "core/Singleton.h"
#include "services/sdk/PublisherSdk.h"

namespace Tracking {

class Tracker : public Vellmark::Core::Singleton<Tracker> {
public:
    void Track(const std::string& eventName);
    void Track(const std::string& eventName, int level);
    void Track(const std::string& eventName, const Vellmark::Sdk::Parameters& parameters);

    void TrackWatchedRewarded();
    void TrackWatchedInterCount();

    bool logsEnabled = false;  // echo every custom event to the log

private:
    void Send(const std::string& eventName, int level, const Vellmark::Sdk::Parameters& parameters);
    void Log(const std::string& eventName);
    void LogSocialAppEvent(const std::string& ev);
};

}  // namespace Tracking
