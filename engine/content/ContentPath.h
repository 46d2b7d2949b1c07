// ContentPath: what a content path may hold and which file on disk it names.
//
// A content path is relative to the content folder and stays beneath it: not absolute, not
// climbing out with "..", no control characters (a NUL would cut the name short at the open),
// and no symbolic link on the way that leads outside. Links that stay inside still work: the
// path is walked one component at a time from the folder, each link read and followed there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::content {

// "" for a path that may name a content file; else why not, quoting the path.
std::string ContentPathProblem(std::string_view path);

// The path with each control character written as \xNN, for a message.
std::string PrintablePath(std::string_view path);

// The file `path` names beneath `root`, every symbolic link followed; nullopt with `why` when a
// link leads outside the root or links chain too deep. A missing file resolves to where it
// would be (the open that follows says it is missing). `path` has passed ContentPathProblem.
std::optional<std::filesystem::path> ResolveBeneath(const std::filesystem::path& root,
                                                    std::string_view path, std::string& why);

}  // namespace engine::content
