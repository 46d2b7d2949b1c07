// GameApp: the game on screen — the puzzle scene, one level at a time, its level label, and
// the frame loop that drives them.
//
// Frame() is the whole loop body, called once per frame (by main's loop natively, by the
// browser's frame callback later): poll the window, feed its events to the input, step the
// runtime, run the level flow, swap. Without a window the same frame runs offscreen or
// headless with a fixed delta.
//
// Level flow until the level manager exists: when the game manager reports a won level the
// cleared board stays on screen for kNextLevelDelay seconds of real time, then the level is
// unloaded, the game manager reset and the next level of the list loaded (after the last,
// the first again).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/game/GameOptions.h"
#include "app/game/LevelLabel.h"
#include "devtools/PuzzleSession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace engine {
class RenderSystem;
}

namespace vellmark {

struct GameAppSetup {
    std::filesystem::path content;
    int level = 1;  // 1-based
    int width = 540;
    int height = 960;
    // What draws: a window shown and swapped every frame (its framebuffer gives the size), or
    // a GL context only kept alive for an offscreen renderer (a hidden window or a headless
    // context), or neither (a NullRenderer then, unless a renderer is given).
    std::unique_ptr<engine::platform::Window> window;
    std::unique_ptr<engine::platform::Window> hiddenWindow;
    std::unique_ptr<engine::platform::HeadlessContext> context;
    std::unique_ptr<engine::render::Renderer> renderer;
    bool realTime = false;  // SystemClock and measured deltas instead of fixed 1/60 s frames
    bool autoplay = false;
};

struct GameStats {
    int frames = 0;
    int levelsLoaded = 0;
    int taps = 0;
    int completions = 0;
    std::vector<std::string> log;  // one line per level loaded or won, for headless reports
};

class GameApp {
public:
    static constexpr float kNextLevelDelay = 1.5f;
    static constexpr int kSettleFrames = 30;  // screws find their tiles before autoplay taps
    static constexpr int kAutoplayInterval = 6;

    // Null (with the reason in *error) when the scene or the level list does not load.
    static std::unique_ptr<GameApp> Create(GameAppSetup setup, std::string* error);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // One frame. False once the window has been asked to close.
    bool Frame();

    // A tap at a pixel with the origin at the top left, landing in the next frame.
    void TapPixel(glm::vec2 topLeftPixel);
    // Taps the first screw that would come out now; false when none would.
    bool TapFreeScrew();
    void SetAutoplay(bool on) { autoplay_ = on; }
    // Taps to give at given frames (counted from 0, the first Frame() call).
    void ScriptTaps(std::vector<ScriptedTap> taps) { scripted_ = std::move(taps); }

    engine::Runtime& runtime() { return *runtime_; }
    PuzzleSession& session() { return *session_; }
    engine::RenderSystem& render() { return *render_; }
    LevelLabel& label() { return label_; }
    const GameStats& stats() const { return stats_; }
    int levelNumber() const { return levelIndex_ + 1; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    const std::string& levelPath() const { return levels_[static_cast<size_t>(levelIndex_)]; }
    bool waitingForNextLevel() const { return nextLevelAt_ >= 0.0; }

private:
    GameApp() = default;
    bool Init(GameAppSetup& setup, std::string* error);
    bool LoadLevel(int index);
    void OnLevelWon();
    void RunLevelFlow();
    float NextDelta();

    // Declared first so the GL context outlives the renderer inside the runtime.
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::platform::Window> hiddenWindow_;
    std::unique_ptr<engine::platform::HeadlessContext> context_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<PuzzleSession> session_;
    engine::RenderSystem* render_ = nullptr;  // owned by the runtime
    LevelLabel label_;
    std::vector<std::string> levels_;
    int levelIndex_ = 0;
    int framesInLevel_ = 0;
    double nextLevelAt_ = -1.0;  // real time; negative while playing
    double lastFrameAt_ = -1.0;
    bool realTime_ = false;
    bool autoplay_ = false;
    std::vector<ScriptedTap> scripted_;
    GameStats stats_;
};

}  // namespace vellmark
