// GameOptions: what the vellmark program was asked to do, read from its command line.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "daily/UtcDay.h"
#include "engine/render/RenderQuality.h"

namespace vellmark {

struct Session;

enum class RunMode { Windowed, Headless, Screenshot };

// A tap given on the command line: a frame number (0-based) and a pixel with the origin at
// the top left, as a person reads a screenshot.
struct ScriptedTap {
    int frame = 0;
    glm::vec2 pixel{0.0f};
};

struct GameOptions {
    static constexpr float kMaxSeconds = 24.0f * 60.0f * 60.0f;  // a day of game time
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kMinSide = 120;  // --size
    static constexpr int kMaxSide = 4096;

    RunMode mode = RunMode::Windowed;
    std::filesystem::path content;
    std::optional<std::string> saveDir;  // else VELLMARK_SAVE_DIR, else the XDG data home
    bool scratchSave = false;  // play on a fresh store in a temporary folder, saving nothing
    int level = 0;             // a level number to start at (moving the stored progress); 0 resumes
    std::optional<std::string> remoteConfig;  // else remote-config.json in the save directory
    float seconds = 3.0f;                     // of game time, headless
    std::string screenshot;
    int frames = 60;    // drawn for a screenshot
    int bootFrame = 0;  // else the screenshot is of that frame from the boot scene
    bool autoplay = false;
    bool dev = false;        // the test panel and the sound keys, in a release build too
    bool testPanel = false;  // open it at the start (implies dev)
    bool captureHand = false;
    std::vector<ScriptedTap> taps;
    int width = 540;
    int height = 960;
    // Auto: low on a software rasteriser, else high; screenshots draw high unless told.
    engine::render::QualityRequest quality = engine::render::QualityRequest::Auto;
    std::optional<std::string> date;  // "today" for the daily board (YYYY-MM-DD); else the clock's
    std::optional<std::string> record;  // a recording of the session to write
    std::optional<std::string> replay;  // a recording to play back instead of any input
    // The recording --replay names, read before the run (main, SessionFile.h).
    std::shared_ptr<const Session> replaying;

    // The UTC day the daily board counts as today: --date's, else the clock's.
    Daily::UtcDay DailyToday() const;
    // The headless run's frame count at a fixed 1/60 s.
    int HeadlessFrames() const;
};

// The outcome of reading a command line: options to run with, or a text to print and an
// exit code to leave with (0 after --help, 2 for a command line that makes no sense).
struct CommandLine {
    std::optional<GameOptions> options;
    std::string message;
    int exitCode = 0;
};

// `args` leaves out the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::filesystem::path defaultContent);

}  // namespace vellmark
