// A shipped generated level is made again, byte for byte, from the parameters in its file:
// regenerating the list is reproducible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/game/GameContentTypes.h"
#include "engine/base/Log.h"
#include "flow/LevelConfig.h"
#include "levelkit/ProvenLevel.h"
#include "levelkit/ScratchContent.h"

namespace {

namespace fs = std::filesystem;

fs::path ShippedContent() {
    const char* dir = std::getenv("GAME_CONTENT_DIR");
    return dir ? dir : GAME_CONTENT_DIR;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first and the last generated level of the list: the easiest and the hardest boards.
TEST(RegenerateTest, TheFirstAndLastGeneratedLevelsComeOutTheSameFromTheirParameters) {
    RegisterGameContentTypes();
    engine::ScopedLogCapture quiet;
    engine::content::AssetDatabase assets(ShippedContent());
    std::vector<engine::content::Error> errors;
    std::vector<std::string> generated;
    for (const std::string& path : Vellmark::SO::LevelConfig::Paths(assets, errors))
        if (Slurp(ShippedContent() / path).find("\"comment\"") != std::string::npos)
            generated.push_back(path);
    ASSERT_GE(generated.size(), 2u);
    ScratchContent scratch(ShippedContent());
    for (const std::string& path : {generated.front(), generated.back()}) {
        std::string shipped = Slurp(ShippedContent() / path);
        nlohmann::json doc = nlohmann::json::parse(shipped);
        std::string error;
        GeneratorParams params = GeneratorParams::FromJson(doc["comment"]["params"], error);
        ASSERT_EQ(error, "") << path;
        std::string why;
        std::optional<ProvenLevel> level =
            GenerateProvenLevel(params, scratch.root(), path, doc["objects"][0]["name"], 200, why);
        ASSERT_TRUE(level) << path << ": " << why;
        EXPECT_EQ(level->text, shipped) << path;
    }
}

}  // namespace
