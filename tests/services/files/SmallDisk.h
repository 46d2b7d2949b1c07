// A small disk holding one folder and nothing else: its free space is its capacity less the
// bytes of the regular files in the folder now (the real files, counted at each query). A run
// can fill it as it would fill a small partition, and free it again by removing a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "services/files/DiskSpace.h"

namespace Vellmark::Files::Testing {

class SmallDisk final : public DiskSpace {
public:
    SmallDisk(std::filesystem::path folder, std::uint64_t capacity)
        : folder_(std::move(folder)), capacity_(capacity) {}

    std::optional<std::uint64_t> FreeBytes(const char*) override {
        const std::uint64_t used = Used();
        return used < capacity_ ? capacity_ - used : 0;
    }

    // Bytes of the regular files in the folder and the folders under it.
    std::uint64_t Used() const {
        std::uint64_t used = 0;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(folder_, error), end;
             !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error)) used += it->file_size(error);
        }
        return used;
    }
    std::uint64_t capacity() const { return capacity_; }

private:
    std::filesystem::path folder_;
    std::uint64_t capacity_;
};

}  // namespace Vellmark::Files::Testing
