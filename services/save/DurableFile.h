// File operations that survive a crash or a power cut at any moment: a file is replaced by
// writing a temporary file beside it, syncing it, renaming it over the old one and syncing the
// directory, so readers see either the whole old file or the whole new one.
//
// Each operation returns an empty string on success, or a description of what failed. A call
// interrupted by a signal (EINTR) is made again; a short write goes on with the rest.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/files/FileCalls.h"

namespace Vellmark::SaveManager {

enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string text;
    std::string error;
};

// The most ReadWholeFile reads: a real store is a few kilobytes.
inline constexpr std::size_t MAX_READ_BYTES = std::size_t{16} << 20;

// Reads a regular file of at most MAX_READ_BYTES. Anything else (a FIFO, a device, a
// directory, a larger file) fails at once, without blocking and without reading it.
ReadResult ReadWholeFile(const std::filesystem::path& path);

// The temporary file that WriteFileAtomically uses for `target`: "<target>.tmp".
std::filesystem::path TempPathFor(const std::filesystem::path& target);

// Makes its system calls through `calls`, so a test can fail them one by one.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                Files::FileCalls& calls = Files::FileCalls::Posix());

// Removes the file (a missing file is fine) and syncs its directory.
std::string RemoveFileDurably(const std::filesystem::path& path);

// Renames `path` to "<path>.<label>-<n>" with the smallest n >= 1 that is not taken, never
// replacing an existing file, and stores the new name in `movedTo`.
std::string MoveAside(const std::filesystem::path& path, std::string_view label,
                      std::filesystem::path& movedTo);

}  // namespace Vellmark::SaveManager
