/*
 * Gives content_check the very set of content types that the game registers.
 */
#include "app/content_check/RegisterTypes.h"

#include "app/game/GameContentTypes.h"

void RegisterContentTypes() {
    RegisterGameContentTypes();
}
