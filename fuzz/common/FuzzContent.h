// A copy of the shipped content folder, made once per fuzzing process in a fresh temporary
// folder, where a target writes each input as one file before loading it. Making it also
// registers the game's content types, and keeps the expected errors off the terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

class FuzzContent {
public:
    // The process's copy, made at the first call (removed when the process ends).
    static FuzzContent& Get();

    const std::filesystem::path& root() const { return root_; }
    // Writes the input as the file `relative` under the copy, replacing the one before.
    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;

private:
    FuzzContent();
    ~FuzzContent();

    std::filesystem::path root_;
};

}  // namespace fuzzing
