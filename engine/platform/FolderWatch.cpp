/*
 * Detects changes by comparing a kept listing of the folder with a fresh one. Changed() keeps the
 * fresh listing when they differ, so each difference is reported once.
 */
#include "engine/platform/FolderWatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace engine::platform {

FolderWatch::FolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {
    last_ = Look();
}

bool FolderWatch::Changed() {
    std::vector<FileState> now = Look();
    if (now == last_) return false;
    last_ = std::move(now);
    return true;
}

std::vector<FolderWatch::FileState> FolderWatch::Look() const {
    std::vector<FileState> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        struct stat info {};
        // A file that vanishes between the listing and the stat is left out, just as a subfolder
        // is.
        if (::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files.push_back(
            {it->path().filename().string(), static_cast<unsigned long long>(info.st_ino),
             static_cast<long long>(info.st_size),
             static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec});
    }
    // Directory order is not guaranteed and the lists are compared element by element, so unsorted
    // the same files could look changed.
    std::sort(files.begin(), files.end(),
              [](const FileState& a, const FileState& b) { return a.name < b.name; });
    return files;
}

}  // namespace engine::platform
