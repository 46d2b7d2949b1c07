// TileDirections: a tile's slide direction, stated once in a level file.
//
// A plank's front check casts its rays the plank's way, under the mirrored name (see
// Direction.h), so a level need only say where the tile slides (`TileController.moveDirection`)
// and the check takes the mirror of it. A level may still say both, as the older files do; then
// the two must agree. Settled on the loaded level, before it is built: the check follows the tile
// where the level states only the tile's; a check the level states (or the templates state)
// against its tile is an error naming the file and the tile. A tile that states nothing leaves
// its check as it is.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Error.h"

namespace engine::content {
class Template;
}

class TileDirections {
public:
    // False, with one error per disagreeing tile, where the level must not be built.
    static bool Settle(engine::content::Template& level, const std::string& path,
                       std::vector<engine::content::Error>& errors);
};
