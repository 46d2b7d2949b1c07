// Reads the remote values the SDK hands out from a JSON file (remote-config.json).
//
// The top level is an object; each member is a key. A string value is used as it stands, an
// object or array as its JSON text, a number or bool as its JSON text ("5", "true"); null
// means no value. The file comes from outside, so it is bounded: past a limit it is refused
// as a whole, like a file that does not parse, and the game runs on its defaults.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

namespace Vellmark::Sdk {

struct RemoteValueLimits {
    std::size_t maxFileBytes = 1024 * 1024;
    int maxDepth = 32;  // the top-level object is depth 1
    std::size_t maxStringBytes = 64 * 1024;
};

using RemoteValueMap = std::map<std::string, std::string>;

// The values in `path`. A missing file gives no values and no error. Any other failure gives
// no values and sets `error` to one line naming the file (and the line and column, or the
// limit, where there is one).
RemoteValueMap LoadRemoteValues(const std::filesystem::path& path, std::string& error,
                                const RemoteValueLimits& limits = {});

// The same for text already read; `source` names it in the error.
RemoteValueMap ParseRemoteValues(const std::string& text, const std::string& source,
                                 std::string& error, const RemoteValueLimits& limits = {});

}  // namespace Vellmark::Sdk
