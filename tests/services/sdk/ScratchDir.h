// A fresh directory under the system temporary folder for one test, removed with its
// contents, and whole-file reads and writes in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Vellmark::Sdk::Testing {

class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::vector<std::string> Names() const;  // sorted

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace Vellmark::Sdk::Testing
