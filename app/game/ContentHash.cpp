/*
 * Hashes a folder by feeding one 64-bit FNV-1a state with each file's relative path and bytes, in
 * sorted path order. A failed directory walk or an unreadable file gives an empty string instead
 * of a hash of part of the folder.
 */
#include "app/game/ContentHash.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace vellmark {
namespace {

class Fnv1a64 {
public:
    void Add(std::string_view bytes) {
        for (char c : bytes) {
            // Without the cast a signed char such as 0xFF would sign-extend and flip the upper
            // bits too.
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Paths with '/' on every system (a README is no part of play), so a browser's copy of the folder
// hashes the same.
std::vector<std::string> FilesBeneath(const std::filesystem::path& folder, std::error_code& error) {
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() != ".md")
            files.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    }
    // Directory iteration has no set order, and the hash depends on the order.
    std::sort(files.begin(), files.end());
    return files;
}

bool AddFile(Fnv1a64& hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[64 * 1024];
    // The last, short read fails but still delivers bytes: a file of 70000 arrives as 65536 and
    // then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        hash.Add(std::string_view(buffer, static_cast<size_t>(in.gcount())));
    // End of file tells a complete read from a file that did not open or broke off.
    return in.eof();
}

}  // namespace

std::string HashContentFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::string> files = FilesBeneath(folder, error);
    if (error) return {};
    Fnv1a64 hash;
    for (const std::string& name : files) {
        hash.Add(name);
        // The zero byte keeps name "ab" with bytes "c" apart from name "a" with bytes "bc". Its
        // length is given because a bare "\0" literal would make an empty view.
        hash.Add(std::string_view("\0", 1));
        if (!AddFile(hash, folder / name)) return {};
        hash.Add(std::string_view("\0", 1));
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx",
                  static_cast<unsigned long long>(hash.value()));
    return text;
}

}  // namespace vellmark
