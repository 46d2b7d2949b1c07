// Registers the puzzle's components with content loading.
#pragma once

void RegisterPuzzleContentTypes();
