/*
 * Puts the generated board into the scratch copy as a chain of three files: the level list names
 * the data asset, which names the board by the same kLevelPath it was written under.
 */
#include "bench/common/GeneratedContent.h"

#include <fstream>
#include <system_error>

namespace benchutil {

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the single check below catches a failed open, write or flush.
    out.close();
    if (!out)
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::make_error_code(std::errc::io_error));
}

}  // namespace

GeneratedContent::GeneratedContent(const std::filesystem::path& contentDir,
                                   const BoardParams& params)
    : scratch_(contentDir) {
    WriteFile(root() / kLevelPath, GenerateBoardLevel(params));
    WriteFile(root() / "levels/generated-data.json",
              std::string("{\"kind\": \"asset\", \"type\": \"GameLevelData\", "
                          "\"levelTemplate\": {\"asset\": \"") +
                  kLevelPath + "\"}}\n");
    // Replaces any list copied from the content folder, leaving one level.
    WriteFile(root() / "levels/levels.json",
              "{\"kind\": \"asset\", \"type\": \"LevelConfig\", \"LevelSOList\": "
              "[{\"asset\": \"levels/generated-data.json\"}]}\n");
}

}  // namespace benchutil
