// Registers every content type the game's files name (engine, puzzle, feedback, level flow)
// with content loading. Each program that loads the game's content calls it once first.
#pragma once

void RegisterGameContentTypes();
