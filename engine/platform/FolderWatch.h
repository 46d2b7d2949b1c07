// FolderWatch: tells whether the files in one folder changed since it last looked.
//
// The browser build keeps the save folder in memory and copies it to the browser's storage;
// this tells it when a copy is due. A file counts as changed when it came, went, or differs
// in size, modification time or file number: a durable save renames a fresh temporary file
// over the old one, so its number changes even when size and time happen to be the same.
// Subfolders are not looked into; a missing folder reads as empty.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::platform {

class FolderWatch {
public:
    explicit FolderWatch(std::filesystem::path folder);

    // True when the folder's files differ from the last call's (or, the first time, from the
    // folder as it was when the watch was made).
    bool Changed();

private:
    struct FileState {
        std::string name;
        unsigned long long number = 0;
        long long size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileState&) const = default;
    };
    std::vector<FileState> Look() const;

    std::filesystem::path folder_;
    std::vector<FileState> last_;
};

}  // namespace engine::platform
