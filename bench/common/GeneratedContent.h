// GeneratedContent: a temporary copy of a content folder with the generated board
// (BoardGenerator.h) in it, for programs that load levels by path from a content root.
//
// The board is the file kLevelPath, and the copy's level list (levels/levels.json) holds it
// alone, so a game started on the copy plays it as level 1. The folder goes with the object.
#pragma once

#include <filesystem>
#include <string>

#include "bench/common/BoardGenerator.h"
#include "levelkit/ScratchContent.h"

namespace benchutil {

class GeneratedContent {
public:
    static constexpr const char* kLevelPath = "levels/Generated.json";

    // Throws std::filesystem::filesystem_error when the copy cannot be made.
    GeneratedContent(const std::filesystem::path& contentDir, const BoardParams& params);
    const std::filesystem::path& root() const { return scratch_.root(); }

private:
    ScratchContent scratch_;
};

}  // namespace benchutil
