#include "app/content_check/RegisterTypes.h"

#include "devtools/GameContentTypes.h"
#include "devtools/PuzzleSession.h"

void RegisterContentTypes() {
    RegisterGameContentTypes();
    RegisterDevtoolsContentTypes();
}
