// Registers every content type of the game (engine, puzzle, feedback) with content loading.
#pragma once

void RegisterGameContentTypes();
