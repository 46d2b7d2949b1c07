// ContentHash: a fingerprint of a content folder, so a recording is replayed only on the
// levels, scenes and settings it was played on. Every regular file beneath the folder counts
// but the Markdown notes, by its path within it and its bytes, in path order: "fnv1a64:" and 16 hex
// digits.
#pragma once

#include <filesystem>
#include <string>

namespace vellmark {

// Empty when the folder cannot be read.
std::string HashContentFolder(const std::filesystem::path& folder);

}  // namespace vellmark
