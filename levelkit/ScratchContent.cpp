/*
 * Makes a uniquely named temporary folder, copies the content into it and deletes it all on
 * destruction.
 */
#include "levelkit/ScratchContent.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

ScratchContent::ScratchContent(const std::filesystem::path& content) {
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-gen-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    base_ = pattern;
    root_ = base_ / "content";
    try {
        std::filesystem::copy(content, root_, std::filesystem::copy_options::recursive);
    } catch (...) {
        std::error_code ignored;
        // A constructor that throws gets no destructor call, so the folder is removed here. The
        // error code keeps a failed removal from replacing the copy's exception.
        std::filesystem::remove_all(base_, ignored);
        throw;
    }
}

ScratchContent::~ScratchContent() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}
