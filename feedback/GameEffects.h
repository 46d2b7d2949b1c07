// The ids of the effects the game itself plays, as the effect list names them.
#pragma once

namespace GameEffects {

inline constexpr const char* SCREW_PUFF = "ScrewPuff";      // dust where a screw leaves
inline constexpr const char* TILE_SPARKLE = "TileSparkle";  // stars where a plank leaves

}  // namespace GameEffects
