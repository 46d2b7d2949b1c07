// ShipList: makes the shipped level list. The hand-made levels keep their places where the
// difficulty curve has room for them (the first two, which teach the game, stay first); every
// other place gets a generated level whose measured difficulty lies close to the curve's
// target there. Writes levels/GenNNN.json, their level data and levels/levels.json.
#pragma once

#include <filesystem>

// Exit code: 0 when every level was made and lies on the curve.
int ShipLevels(const std::filesystem::path& content, int count);
