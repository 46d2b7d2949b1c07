// Checking a whole content folder: every .json file under it loads as its kind says
// (scenes, templates, configuration assets, the build list). Programs register their
// content types first, then call this; content_check is a thin main around it.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/content/Error.h"

namespace engine::content {

std::vector<Error> ValidateContentTree(const std::filesystem::path& root);

}  // namespace engine::content
