/*
 * Copies a content folder into a fresh temporary folder and removes that folder again when the
 * object is destroyed.
 */
#include "devtools/ScratchContent.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

ScratchContent::ScratchContent(const std::filesystem::path& content) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellmark-gen-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in place, so afterwards pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    base_ = pattern;
    root_ = base_ / "content";
    std::filesystem::copy(content, root_, std::filesystem::copy_options::recursive);
}

ScratchContent::~ScratchContent() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}
