// Asset: the base of everything loaded once from a content file and shared by its holders
// (configuration assets, object templates, later materials and clips).
//
// The asset database sets the path (relative to the content root) when it loads one; an
// asset made in code has an empty path.
#pragma once

#include <string>

namespace engine::content {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }

private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace engine::content
