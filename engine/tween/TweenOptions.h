// The small settings of a tween: how it loops, which clock drives it, how it turns.
#pragma once

#include <cstdint>

namespace engine::tween {

enum class LoopType : uint8_t {
    Restart,      // each loop plays from the start again
    Yoyo,         // forwards, then backwards, then forwards...
    Incremental,  // each loop continues from where the last one ended
};

enum class UpdateType : uint8_t {
    Scaled,    // game time: frozen by a time scale of 0
    Unscaled,  // real time: the frame delta as given, whatever the time scale
};

enum class RotateMode : uint8_t {
    Shortest,   // to the end orientation by the shortest arc
    FullTurns,  // through the Euler angles as written: 0 -> 1800 about y makes five turns
};

}  // namespace engine::tween
