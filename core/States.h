// The states of the game, level and interface managers.
#pragma once

#include <cstdint>

namespace Managers {

// The game never enters Paused.
enum class GameState : int32_t { Init = 0, Playıng = 1, Paused = 2, Finished = 3 };
enum class LevelState : int32_t { Init = 0, Started = 1, Won = 2, Lost = 3 };
enum class UIState : int32_t { Init = 0, Playing = 1, Won = 2, Lost = 3 };

}  // namespace Managers
