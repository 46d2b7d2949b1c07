/*
 * Runs the engine's, the puzzle's and the feedback's type registration in that fixed order.
 */
#include "devtools/GameContentTypes.h"

#include "engine/contenttypes/EngineContentTypes.h"
#include "feedback/FeedbackTypes.h"
#include "puzzle/PuzzleTypes.h"

void RegisterGameContentTypes() {
    engine::RegisterEngineContentTypes();
    RegisterPuzzleContentTypes();
    RegisterFeedbackContentTypes();
}
