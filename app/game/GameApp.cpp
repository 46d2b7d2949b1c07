#include "app/game/GameApp.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/game/GameContentTypes.h"
#include "app/game/SaveFolder.h"
#include "devtools/GameTestPanelOpener.h"
#include "devtools/MouseTrackerHand.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/collision/MouseEvents.h"
#include "engine/content/SceneLoad.h"
#include "engine/core/Clock.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/particles/ParticlePass.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/Window.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SFXManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelManager.h"
#include "flow/VellmarkUIButtonNextLevel.h"
#include "puzzle/BoardModel.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace vellmark {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stalled window (dragged, hidden) must not leap
// The boot and loading scenes show for a second or so; a load still going after a minute of
// frames is stuck.
constexpr int kMostBootFrames = 3600;
constexpr const char* kGoldKey = "goldCurrencyAmount";  // the currency manager's

}  // namespace

// Runs BootStep back to back until it stops saying Running, so the caller is held for the whole
// boot. On failure the half-started app is destroyed here and only the reason survives.
std::unique_ptr<GameApp> GameApp::Create(GameAppSetup setup, std::string* error) {
    std::unique_ptr<GameApp> app = CreateBooting(std::move(setup), error);
    if (!app) return nullptr;
    std::string reason;
    for (;;) {
        switch (app->BootStep(&reason)) {
            case Boot::Running:
                continue;
            case Boot::Ready:
                return app;
            case Boot::Failed:
                if (error) *error = reason;
                return nullptr;
        }
    }
}

std::unique_ptr<GameApp> GameApp::CreateBooting(GameAppSetup setup, std::string* error) {
    std::unique_ptr<GameApp> app(new GameApp());
    // Init writes through its error pointer without testing it. The local string lets the caller
    // pass null.
    std::string reason;
    if (!app->Init(setup, &reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return app;
}

bool GameApp::Init(GameAppSetup& setup, std::string* error) {
    window_ = std::move(setup.window);
    hiddenWindow_ = std::move(setup.hiddenWindow);
    context_ = std::move(setup.context);
    if (window_ && !engine::platform::Window::PacedByHost()) {
        pacer_ = std::make_unique<engine::platform::FramePacer>(
            engine::platform::FramePacer::System(window_->RefreshRate()));
    }
    realTime_ = setup.realTime;
    autoplayOn_ = setup.autoplay;
    recorder_ = std::move(setup.recorder);
    replay_ = std::move(setup.replay);
    fixedBoot_ = recorder_ || replay_;
    if (realTime_ && !fixedBoot_)
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::SystemClock>());
    else
        runtime_ = std::make_unique<engine::Runtime>();
    // Offscreen frames are not paced: a load sliced by time would take a different number of
    // them on every run (and could outlast the boot's frame limit on a busy machine). One
    // step of loading a frame, the parse waited for, takes the same frames every time.
    if (!realTime_ || fixedBoot_) runtime_->scenes().SetPrepareBudget(std::chrono::microseconds(0));
    const uint32_t seed = ChooseSeed();
    engine::Random::InitState(seed);
    if (recorder_) recorder_->header().seed = seed;

    int width = window_ ? window_->FramebufferWidth() : setup.width;
    int height = window_ ? window_->FramebufferHeight() : setup.height;
    runtime_->input().SetScreenSize(width, height);
    auto renderer = std::move(setup.renderer);
    if (!renderer) renderer = std::make_unique<engine::render::NullRenderer>(width, height);
    render_ = &runtime_->AddSystem<engine::RenderSystem>(*runtime_, std::move(renderer));
    runtime_->AddSystem<engine::UiSystem>(*runtime_, render_);
    runtime_->AddSystem<engine::ParticlePass>(*runtime_, render_);
    runtime_->AddSystem<engine::MouseEvents>(*runtime_);
    runtime_->AddSystem<engine::audio::AudioSystem>(engine::audio::OpenAudioDevice());

    RegisterGameContentTypes();
    Daily::DailySetup::Install(
        *runtime_, std::move(setup.dailyMakers), setup.dailyToday,
        Vellmark::SaveManager::SaveManager::Store().FilePath().parent_path());
    session_ = std::make_unique<LevelSession>(*runtime_, setup.content);
    autoplay_ = std::make_unique<Autoplay>(*runtime_);
    devTools_ = setup.devTools;
    bootPictureFrame_ = setup.bootPictureFrame;
    bootPicture_ = setup.bootPicture;
    firstLevel_ = setup.level;
    if (recorder_) {
        recorder_->header().options.width = width;
        recorder_->header().options.height = height;
    }
    const SessionOptions* recorded = replay_ ? &replay_->header().options : nullptr;
    if (recorded && (recorded->width != width || recorded->height != height))
        engine::Log::Warning("the replay's screen is " + std::to_string(width) + "x" +
                             std::to_string(height) + ", the recording's " +
                             std::to_string(recorded->width) + "x" +
                             std::to_string(recorded->height) + ": its taps may miss");
    return OpenBootScene(error);
}

// Offscreen runs are seeded so the same command gives the same picture; a replay takes the
// recorded seed.
uint32_t GameApp::ChooseSeed() const {
    if (replay_) return replay_->header().seed;
    if (!realTime_) return 20240601u;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool GameApp::OpenBootScene(std::string* error) {
    engine::SceneManager& scenes = runtime_->scenes();
    std::vector<engine::content::Error> errors;
    if (!engine::content::RegisterBuildListLoadedOnDemand(scenes, session_->assets(), errors)) {
        *error = engine::content::JoinErrors(errors);
        return false;
    }
    // BootStep recognises the game scene by its build index alone. Checking the name at that index
    // now keeps a reordered build list from passing another scene off as the game.
    const engine::SceneManager::Entry* game = scenes.BuildEntry(LevelSession::kSceneBuildIndex);
    if (!game || game->name != "Game") {
        *error = std::string("build.json: the game scene must be at build index ") +
                 std::to_string(LevelSession::kSceneBuildIndex) + " (" + LevelSession::kScene + ")";
        return false;
    }
    scenes.LoadSceneNow(0);
    return true;
}

GameApp::Boot GameApp::BootStep(std::string* error) {
    if (booted_) return Boot::Ready;
    engine::SceneManager& scenes = runtime_->scenes();
    if (scenes.GetActiveScene().buildIndex() == LevelSession::kSceneBuildIndex) {
        if (!StartFirstLevel(error)) return Boot::Failed;
        booted_ = true;
        return Boot::Ready;
    }
    if (bootFrames_ >= kMostBootFrames) {
        *error = "the game scene was not reached in " + std::to_string(kMostBootFrames) +
                 " frames from the boot scene (the log says why)";
        return Boot::Failed;
    }
    bootLoad_ = scenes.lastBackgroundLoad();
    if (bootLoad_ && bootLoad_->isDone && !bootLoad_->error.empty()) {
        *error = bootLoad_->error;
        return Boot::Failed;
    }
    BootFrame();
    if (bootLoad_) loadProgress_.push_back(bootLoad_->progress);
    if (++bootFrames_ == bootPictureFrame_ && !render_->SaveScreenshot(bootPicture_))
        engine::Log::Error("cannot write " + bootPicture_);
    return Boot::Running;
}

// A frame of the boot or loading scene: shown, but no taps of the script's. The player's
// presses are handed to this frame's input, where nothing takes them: kept for later, a tap on
// the loading screen would land on the game scene's first frame, closing its first-time hint
// before it was ever drawn and tapping whatever screw lies under it.
void GameApp::BootFrame() {
    if (window_) {
        PollWindow();
        if (window_->FeedInput(runtime_->input())) window_->RequestClose();
    }
    runtime_->Step(NextDelta());
    if (window_) Present();
}

void GameApp::PollWindow() {
    window_->PollEvents();
    if (window_->TakeRedrawRequest()) render_->RedrawNextFrame();
}

// A frame that drew nothing new is not swapped: the window still shows it. The loop waits for
// an event or the next refresh instead, so a still board costs next to nothing.
void GameApp::Present() {
    if (render_->FrameDrawn()) {
        window_->SwapBuffers();
        if (pacer_) pacer_->AfterSwap();
    } else if (pacer_) {
        pacer_->AfterStillFrame([this](double seconds) { window_->WaitEvents(seconds); });
    }
}

bool GameApp::StartFirstLevel(std::string* error) {
    watch_ = std::make_unique<LevelWatch>(*runtime_);
    Managers::LevelManager* levels = watch_->levelManager();
    if (!levels) {
        *error = "the game scene has no level manager";
        return false;
    }
    if (!levels->vellmarkLevelConfig) {
        *error = "the level manager has no level list";
        return false;
    }
    if (firstLevel_ > 0) levels->JumpToLevelNumber(firstLevel_);
    ApplyDevTools();
    // Whatever was pressed since the loading screen's last frame was pressed on it: taken now,
    // so the game scene's first frame starts with no fresh press or release.
    runtime_->input().BeginFrame();
    runtime_->Step(LevelSession::kFrame);
    watch_->Update();
    if (watch_->levelsLoaded() > 0) {
        BeginSession();
        return true;
    }
    *error =
        "no level loaded at level " + std::to_string(watch_->levelNumber()) + " (the log says why)";
    return false;
}

void GameApp::ApplyDevTools() const {
    auto* opener = GameSceneContext::ActiveBound<GameTestPanelOpener>(*runtime_);
    if (opener && opener->vellmarkConfig && devTools_.offerTestPanel)
        opener->vellmarkConfig->testPanelEnabled = true;
    if (opener && devTools_.openTestPanel) opener->Toggle();
    // The sound list is one asset for the whole run, so a reloaded game scene keeps the keys.
    SFXManager& sounds = SFXManager::I();
    if (sounds.soundConfig && devTools_.offerTestPanel) sounds.soundConfig->debugKeysEnabled = true;
    auto* hand = GameSceneContext::ActiveBound<MouseTrackerHand>(*runtime_);
    if (devTools_.captureHand && hand) hand->disableOnMobile = false;
}

// From here every event the input takes is the session's; the boot's were nobody's.
void GameApp::BeginSession() {
    if (!recorder_) return;
    recorder_->Begin();
    runtime_->input().WatchFrameEvents(
        [this](std::span<const engine::InputEvent> events) { recorder_->TakeEvents(events); });
}

bool GameApp::EndSession() {
    if (sessionEnded_ || !booted_ || (!recorder_ && !replay_))
        return !replay_ || !replay_->diverged();
    sessionEnded_ = true;
    const SessionDigest digest = Digest();
    runtime_->input().WatchFrameEvents({});
    runtime_->Quit();
    const std::optional<std::string> save = ReadStoreText();
    if (recorder_) recorder_->Finish(digest, save);
    return !replay_ || replay_->CheckEnd(digest, save);
}

GameApp::~GameApp() {
    EndSession();
    if (runtime_) runtime_->Quit();
    watch_.reset();
    session_.reset();
    runtime_.reset();  // the renderer goes with it, while the GL context still exists
}

float GameApp::NextDelta() {
    if (!realTime_ || (fixedBoot_ && !booted_)) return LevelSession::kFrame;
    double now = wallClock_.Now();
    float dt = lastFrameAt_ < 0.0 ? LevelSession::kFrame : static_cast<float>(now - lastFrameAt_);
    lastFrameAt_ = now;
    return std::clamp(dt, 0.0f, kLongestFrame);
}

bool GameApp::Frame() {
    bool open = true;
    if (window_) {
        PollWindow();
        // A replay's input is the recording's alone; the window may still be closed.
        engine::Input unheard;
        if (window_->FeedInput(replay_ ? unheard : runtime_->input())) open = false;
        if (window_->ShouldClose()) open = false;
    }
    const float delta = FrameDelta();
    runtime_->Step(delta);
    if (runtime_->input().GetMouseButtonUp(0)) ++stats_.taps;
    if (window_ && runtime_->input().GetKeyDown(engine::Key::Escape)) open = false;
    ++stats_.frames;
    watch_->Update();
    if (recorder_) recorder_->EndFrame(delta, Digest());
    if (replay_ && (!replay_->CheckFrame(Digest()) || replay_->done())) open = false;
    if (window_) Present();
    return open && autoplay_->failure().empty();
}

// The frame's input from the recording, or from the script and the autoplay; its delta.
float GameApp::FrameDelta() {
    if (replay_) return replay_->QueueFrame(runtime_->input());
    for (const ScriptedTap& tap : scripted_)
        if (tap.frame == stats_.frames) TapPixel(tap.pixel);
    if (autoplayOn_ && autoplay_->failure().empty()) AutoplayBeforeFrame();
    return NextDelta();
}

// On the board it taps screws; once the level is won it presses the next-level button as a
// player would, when the won panel has come in and shows it, or says why it cannot.
void GameApp::AutoplayBeforeFrame() {
    if (!watch_->levelFinished()) {
        autoplay_->UseInput(GameSceneContext::ActiveBound<InputController>(*runtime_));
        autoplay_->BeforeFrame(watch_->framesInLevel(), boardModel());
        return;
    }
    const engine::Button* button = nullptr;
    if (auto* next = GameSceneContext::ActiveBound<VellmarkUIButtonNextLevel>(*runtime_))
        button = next->button.Get();
    autoplay_->PressWayOn(button);
    if (!autoplay_->failure().empty()) engine::Log::Error(autoplay_->failure());
}

// Input has its origin at the bottom left, so y is flipped: on a screen 960 high, pixel y 100
// becomes 860. The height is read at the time of the tap, not taken from the setup.
void GameApp::TapPixel(glm::vec2 topLeftPixel) {
    float height = static_cast<float>(runtime_->input().ScreenHeight());
    session_->Tap({topLeftPixel.x, height - topLeftPixel.y});
}

BoardModel* GameApp::boardModel() const {
    const Managers::LevelManager* levels = watch_->levelManager();
    const Managers::LevelGenerator* generator = levels ? levels->levelGenerator.Get() : nullptr;
    engine::GameObject* level = generator ? generator->Level() : nullptr;
    return level ? level->GetComponent<BoardModel>() : nullptr;
}

SessionDigest GameApp::Digest() const {
    const BoardLeft left = Board();
    return {watch_->levelNumber(), watch_->levelsWon(), left.screwsPinned, left.tilesOnBoard,
            Vellmark::SaveManager::SaveManager::LoadValue<float>(kGoldKey, 0.0f)};
}

BoardLeft GameApp::Board() const {
    BoardLeft left;
    const BoardModel* board = boardModel();
    if (!board) return left;
    for (const ScrewController* screw : board->Screws())
        left.screwsPinned += screw->Unscrewing() ? 0 : 1;
    for (const TileController* tile : board->Tiles())
        left.tilesOnBoard += tile->IsRemoved() ? 0 : 1;
    return left;
}

}  // namespace vellmark
