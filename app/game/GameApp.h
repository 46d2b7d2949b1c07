// GameApp: the game on screen — the boot scene, the loading scene with its bar, then the game
// scene, which plays level after level through its own panels and buttons — and the frame loop
// that drives them.
//
// Frame() is the whole loop body, called once per frame (by main's loop natively, by the
// browser's frame callback later): poll the window, feed its events to the input, let the
// scripted taps and the autoplay tap, step the runtime, update the level watch, swap, and,
// where the swap did not wait for the display, sleep the rest of its refresh interval
// (FramePacer). A frame equal to the last one drawn is neither drawn nor swapped; the loop
// waits for an event or the next refresh instead. Without a window the same frame runs offscreen or
// headless with a fixed delta.
//
// A session is recorded (SessionRecorder) or replayed (SessionReplay) from the game scene's
// first frame. Either way the boot runs the fixed frames of an offscreen one and real time is
// the sum of the deltas, so the game scene starts alike and times out alike on both sides; a
// replay takes its input and deltas from the recording alone.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/game/GameOptions.h"
#include "app/game/SessionRecorder.h"
#include "app/game/SessionReplay.h"
#include "daily/DailySetup.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "flow/LevelSession.h"
#include "flow/LevelWatch.h"
#include "puzzle/Autoplay.h"

namespace engine {
class RenderSystem;
class AsyncOperation;
}  // namespace engine

class BoardModel;

namespace vellmark {

// The developer tools switched on from the command line.
struct DevToolsSetup {
    bool offerTestPanel = false;
    bool openTestPanel = false;
    bool captureHand = false;
};

struct GameAppSetup {
    std::filesystem::path content;
    int level = 0;  // a level number to start at; 0 resumes the stored progress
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
    DevToolsSetup devTools;
    // A picture of the boot or loading scene: written after that frame from the boot scene
    // (counted from 1), when there is one.
    int bootPictureFrame = 0;
    std::string bootPicture;
    // The daily board: how this platform makes one (none: no daily board), and the UTC day
    // it counts as today. Its made boards are kept in the save store's folder.
    Daily::DailySetup::MakerFactory dailyMakers;
    Daily::UtcDay dailyToday = 0;
    // At most one of the two.
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<SessionReplay> replay;
};

// What a player did: every release of the primary pointer the game saw is a tap, whether
// a mouse, a finger, a scripted tap or the autoplay made it.
struct GameStats {
    int frames = 0;
    int taps = 0;
};

// What is left to do on the board: screws not yet tapped out and tiles that have not
// announced their removal. A screw or tile still animating away is not counted.
struct BoardLeft {
    int screwsPinned = 0;
    int tilesOnBoard = 0;
};

class GameApp {
public:
    // Opens the boot scene (build index 0) and runs frames, drawn and shown like any other,
    // until the game scene is in and has started its level. Null (with the reason in *error)
    // when a scene, the level list or the level does not load.
    static std::unique_ptr<GameApp> Create(GameAppSetup setup, std::string* error);
    // The same, with the boot scene open but none of its frames run: the browser runs them one
    // per animation frame through BootStep. Null when the build list or the boot scene is bad.
    static std::unique_ptr<GameApp> CreateBooting(GameAppSetup setup, std::string* error);

    enum class Boot { Running, Ready, Failed };
    // One frame of the boot or loading scene, or, once the game scene is in, the start of its
    // level: Ready then, and Frame() plays on. Failed (the reason in *error) when a scene, the
    // level list or the level does not load.
    Boot BootStep(std::string* error);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // One frame. False once the window has been asked to close, or the autoplay gave up.
    bool Frame();

    // A tap at a pixel with the origin at the top left, landing in the next frame.
    void TapPixel(glm::vec2 topLeftPixel);
    void SetAutoplay(bool on) { autoplayOn_ = on; }
    // Why the autoplay stopped ("no visible way on: ..."), once it did; it taps no more then.
    const std::string& autoplayFailure() const { return autoplay_->failure(); }
    // Taps to give at given frames (counted from 0, the first Frame() call).
    void ScriptTaps(std::vector<ScriptedTap> taps) { scripted_ = std::move(taps); }

    engine::Runtime& runtime() { return *runtime_; }
    LevelSession& session() { return *session_; }
    LevelWatch& watch() { return *watch_; }
    const LevelWatch& watch() const { return *watch_; }
    engine::RenderSystem& render() { return *render_; }
    const GameStats& stats() const { return stats_; }
    BoardLeft Board() const;
    // The board of the level being played: the level manager's last built level's model.
    BoardModel* boardModel() const;
    SessionDigest Digest() const;
    // Ends a recorded or replayed session: the digest, the game's quit (which stores the
    // progress), then the save file, written to the recording or compared with it. False when
    // the replay differs; the destructor ends a session not yet ended.
    bool EndSession();
    const SessionRecorder* recorder() const { return recorder_.get(); }
    SessionRecorder* recorder() { return recorder_.get(); }
    const SessionReplay* replay() const { return replay_.get(); }
    // The background load's progress after each frame from the boot scene to the game scene.
    const std::vector<float>& loadProgress() const { return loadProgress_; }
    // Frames run from the boot scene until the game scene was in.
    int bootFrames() const { return bootFrames_; }

private:
    GameApp() = default;
    bool Init(GameAppSetup& setup, std::string* error);
    float NextDelta();
    bool OpenBootScene(std::string* error);
    void BootFrame();
    void PollWindow();
    void Present();
    bool StartFirstLevel(std::string* error);
    uint32_t ChooseSeed() const;
    void BeginSession();
    float FrameDelta();
    // Before the game scene's first frame, so the tools start as they were asked to.
    void ApplyDevTools() const;
    void AutoplayBeforeFrame();

    // Declared first so the GL context outlives the renderer inside the runtime.
    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::platform::Window> hiddenWindow_;
    std::unique_ptr<engine::platform::HeadlessContext> context_;
    std::unique_ptr<engine::platform::FramePacer> pacer_;  // with a window only
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<SessionReplay> replay_;
    engine::SystemClock wallClock_;  // measures a real-time game's frames
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<LevelSession> session_;
    std::unique_ptr<LevelWatch> watch_;
    std::unique_ptr<Autoplay> autoplay_;
    engine::RenderSystem* render_ = nullptr;  // owned by the runtime
    double lastFrameAt_ = -1.0;
    bool realTime_ = false;
    bool fixedBoot_ = false;  // recording or replaying
    bool sessionEnded_ = false;
    bool autoplayOn_ = false;
    std::vector<ScriptedTap> scripted_;
    GameStats stats_;
    std::vector<float> loadProgress_;
    int bootFrames_ = 0;
    DevToolsSetup devTools_;
    int firstLevel_ = 0;
    bool booted_ = false;
    std::shared_ptr<engine::AsyncOperation> bootLoad_;
    int bootPictureFrame_ = 0;
    std::string bootPicture_;
};

}  // namespace vellmark
