/*
 * Gives fuzz targets a private, writable content folder. The first Get builds it, Write then
 * replaces single files inside it, and the destructor removes the whole temporary folder.
 */
#include "fuzz/common/FuzzContent.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"

namespace fuzzing {

FuzzContent& FuzzContent::Get() {
    static FuzzContent content;
    return content;
}

FuzzContent::FuzzContent() {
    engine::Log::SetConsoleFallback(false);  // errors are what fuzzing produces
    RegisterGameContentTypes();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vellmark-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = std::filesystem::path(pattern) / "content";
    // The environment variable takes precedence over the folder compiled in.
    const char* shipped = std::getenv("GAME_CONTENT_DIR");
    std::filesystem::copy(shipped ? shipped : GAME_CONTENT_DIR, root_,
                          std::filesystem::copy_options::recursive);
}

FuzzContent::~FuzzContent() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_.parent_path(), ignored);
}

void FuzzContent::Write(const std::string& relative, const std::uint8_t* data,
                        std::size_t size) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzing
