// GameOptions: what the vellmark program was asked to do, read from its command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace vellmark {

enum class RunMode { Windowed, Headless, Screenshot };

// A tap given on the command line: a frame number (0-based) and a pixel with the origin at
// the top left, as a person reads a screenshot.
struct ScriptedTap {
    int frame = 0;
    glm::vec2 pixel{0.0f};
};

struct GameOptions {
    RunMode mode = RunMode::Windowed;
    std::filesystem::path content;
    std::optional<std::string> saveDir;  // else VELLMARK_SAVE_DIR, else the XDG data home
    int level = 1;                       // 1-based position in the level list
    float seconds = 3.0f;
    std::string screenshot;
    int frames = 60;
    bool autoplay = false;
    std::vector<ScriptedTap> taps;
    int width = 540;
    int height = 960;
};

// Fills *error and returns nothing on a bad command line; "--help" gives the usage as error.
std::optional<GameOptions> ParseOptions(const std::vector<std::string>& args,
                                        std::filesystem::path defaultContent, std::string* error);
const char* Usage();

}  // namespace vellmark
