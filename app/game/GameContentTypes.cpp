#include "app/game/GameContentTypes.h"

#include "art/ArtContentTypes.h"
#include "cameras/CamerasTypes.h"
#include "engine/contenttypes/EngineContentTypes.h"
#include "feedback/FeedbackTypes.h"
#include "flow/LevelList.h"
#include "puzzle/PuzzleTypes.h"

void RegisterGameContentTypes() {
    engine::RegisterEngineContentTypes();
    RegisterArtContentTypes();
    RegisterPuzzleContentTypes();
    RegisterFeedbackContentTypes();
    RegisterFlowContentTypes();
    Vellmark::Cameras::RegisterCamerasContentTypes();
}
