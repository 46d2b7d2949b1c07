// PlayableCheck: what content_check refuses beyond files that do not load — content that
// loads but that the game cannot play: an installer without its level list, an empty level
// list, a null entry, a level whose template is not a template (a scene, the level itself).
#pragma once

#include <filesystem>
#include <vector>

#include "engine/content/Error.h"

// Each problem names the file and the place in it; none when the levels can be played.
std::vector<engine::content::Error> CheckPlayable(const std::filesystem::path& root);
