// ScratchContent: a private copy of a content folder in a fresh temporary folder, removed
// when it goes. The level generator writes its tries there, never into the shipped folder.
#pragma once

#include <filesystem>

class ScratchContent {
public:
    // Throws std::filesystem::filesystem_error when the copy cannot be made (and leaves
    // nothing behind).
    explicit ScratchContent(const std::filesystem::path& content);
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};
