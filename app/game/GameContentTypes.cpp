/*
 * Makes the engine's and the game modules' content types known to content loading by calling one
 * registration function per module, the engine's two first. It holds no state and returns nothing,
 * so it reports no failure to its caller.
 */
#include "app/game/GameContentTypes.h"

#include "art/ArtContentTypes.h"
#include "cameras/CamerasTypes.h"
#include "daily/DailyTypes.h"
#include "devtools/DevToolsTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "feedback/FeedbackTypes.h"
#include "flow/FlowTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "services/ads/AdsTypes.h"
#include "services/remoteconfig/RemoteConfigTypes.h"
#include "services/save/SaveManagerTypes.h"
#include "services/tracking/TrackingTypes.h"
#include "ui/UiTypes.h"

void RegisterGameContentTypes() {
    // A module's types are registered just by its call here; including its header above does not
    // do it.
    engine::RegisterEngineContentTypes();
    engine::RegisterNavMeshContentTypes();
    RegisterArtContentTypes();
    RegisterPuzzleContentTypes();
    RegisterFeedbackContentTypes();
    RegisterFlowContentTypes();
    Vellmark::RemoteConfig::RegisterRemoteConfigContentTypes();
    RegisterSaveManagerContentTypes();
    RegisterTrackingContentTypes();
    RegisterAdsContentTypes();
    Vellmark::Cameras::RegisterCamerasContentTypes();
    CurrencySystem::RegisterEconomyContentTypes();
    RegisterUiContentTypes();
    RegisterDevToolsContentTypes();
    Daily::RegisterDailyContentTypes();
}
