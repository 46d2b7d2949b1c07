/*
 * Describes the interstitial mode and its handler's authored fields to content loading, and links
 * both descriptions in on request.
 */
#include "services/ads/AdsTypes.h"

#include "engine/content/TypeBuilder.h"
#include "services/ads/InterstitialHandler.h"

ENGINE_ENUM(InterLogic, "InterLogic", {InterLogic::ManualTrigger, "ManualTrigger"},
            {InterLogic::IncrementalLoop, "IncrementalLoop"});

ENGINE_COMPONENT(InterstitialHandler, "InterstitialHandler") {
    // interstitialCounter is left out because it is running state, which the cycle sets from the
    // period.
    type.Field("interstitialLogic", &InterstitialHandler::interstitialLogic);
    type.Field("interstitialCallPeriod", &InterstitialHandler::interstitialCallPeriod);
}

void RegisterAdsContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(InterLogic);
    ENGINE_LINK_CONTENT_TYPE(InterstitialHandler);
}
