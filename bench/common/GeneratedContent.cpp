#include "bench/common/GeneratedContent.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace benchutil {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vellmark-board-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::make_error_code(std::errc::io_error));
}

}  // namespace

GeneratedContent::GeneratedContent(const std::filesystem::path& contentDir,
                                   const BoardParams& params)
    : root_(MakeTemporaryFolder()) {
    try {
        std::filesystem::copy(contentDir, root_, std::filesystem::copy_options::recursive);
        WriteFile(root_ / kLevelPath, GenerateBoardLevel(params));
        WriteFile(root_ / "levels/generated-data.json",
                  std::string("{\"kind\": \"asset\", \"type\": \"GameLevelData\", "
                              "\"levelTemplate\": {\"asset\": \"") +
                      kLevelPath + "\"}}\n");
        WriteFile(root_ / "levels/levels.json",
                  "{\"kind\": \"asset\", \"type\": \"LevelConfig\", \"LevelSOList\": "
                  "[{\"asset\": \"levels/generated-data.json\"}]}\n");
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        throw;
    }
}

GeneratedContent::~GeneratedContent() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace benchutil
