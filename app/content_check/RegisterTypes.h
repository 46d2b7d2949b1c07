// The content types content_check knows: every library's registration function is called
// here, so that files naming the game's components can be checked.
#pragma once

void RegisterContentTypes();
