/*
 * Describes Tracker to content loading, with logsEnabled as the field that content can set.
 */
#include "services/tracking/TrackingTypes.h"

#include "engine/content/TypeBuilder.h"
#include "services/tracking/Tracker.h"

using Tracker = Tracking::Tracker;

ENGINE_COMPONENT(Tracker, "Tracker") {
    type.Field("logsEnabled", &Tracker::logsEnabled);
}

void RegisterTrackingContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(Tracker);
}
