// Reading one content file into a JSON document, refusing what could hang or exhaust the
// reader: anything but a regular file, a file over kMaxFileBytes, nesting past kMaxJsonDepth,
// a string past kMaxStringBytes (see Limits.h). Every problem, a number out of range included,
// becomes an Error naming the file and the line and column.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/Error.h"

namespace engine::content {

// Reads `file` (on disk) as the content file `name` (for messages); false with an error in
// `errors` when it cannot be read or parsed.
bool ReadContentFile(const std::filesystem::path& file, const std::string& name,
                     nlohmann::ordered_json& out, std::vector<Error>& errors);

// As ReadContentFile, for a file's text already in memory, under the same limits.
bool ParseContentText(const std::string& text, const std::string& name, nlohmann::ordered_json& out,
                      std::vector<Error>& errors);

// The document's "kind" when it is an object with a string there, else "".
std::string DocumentKind(const nlohmann::ordered_json& doc);

}  // namespace engine::content
