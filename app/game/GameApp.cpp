#include "app/game/GameApp.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/particles/ParticlePass.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/Window.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"

namespace vellmark {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stalled window (dragged, hidden) must not leap

std::string Describe(const std::vector<engine::content::Error>& errors) {
    std::string out;
    for (const auto& e : errors)
        out += (out.empty() ? "" : "\n") + e.ToString();
    return out;
}

bool Blocked(const ScrewController& screw) {
    return std::any_of(screw.Blockers().begin(), screw.Blockers().end(),
                       [](const auto& tile) { return tile && !tile->IsRemoved(); });
}

}  // namespace

std::unique_ptr<GameApp> GameApp::Create(GameAppSetup setup, std::string* error) {
    std::unique_ptr<GameApp> app(new GameApp());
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
    realTime_ = setup.realTime;
    autoplay_ = setup.autoplay;
    if (realTime_)
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::SystemClock>());
    else
        runtime_ = std::make_unique<engine::Runtime>();
    // Offscreen runs are seeded so the same command gives the same picture.
    engine::Random::InitState(
        realTime_
            ? static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())
            : 20240601u);

    int width = window_ ? window_->FramebufferWidth() : setup.width;
    int height = window_ ? window_->FramebufferHeight() : setup.height;
    runtime_->input().SetScreenSize(width, height);
    auto renderer = std::move(setup.renderer);
    if (!renderer) renderer = std::make_unique<engine::render::NullRenderer>(width, height);
    render_ = &runtime_->AddSystem<engine::RenderSystem>(*runtime_, std::move(renderer));
    runtime_->AddSystem<engine::UiSystem>(*runtime_, render_);
    runtime_->AddSystem<engine::ParticlePass>(*runtime_, render_);

    session_ = std::make_unique<PuzzleSession>(*runtime_, setup.content);
    std::vector<engine::content::Error> errors;
    levels_ = PuzzleSession::LevelPaths(session_->assets(), errors);
    if (!errors.empty() || levels_.empty()) {
        *error = errors.empty() ? "the level list holds no level" : Describe(errors);
        return false;
    }
    if (setup.level < 1 || setup.level > levelCount()) {
        *error = "there is no level " + std::to_string(setup.level) + ": the list has " +
                 std::to_string(levelCount());
        return false;
    }
    if (!session_->LoadScene(errors)) {
        *error = Describe(errors);
        return false;
    }
    label_ = LevelLabel::Create(session_->assets(), errors);
    if (!errors.empty()) {
        *error = Describe(errors);
        return false;
    }
    Managers::GameManager::I().levelWon.AddListener(
        engine::Delegate<>::FromLambda([this] { OnLevelWon(); }, this));
    if (!LoadLevel(setup.level - 1)) {
        *error = stats_.log.empty() ? "the level did not load" : stats_.log.back();
        return false;
    }
    return true;
}

GameApp::~GameApp() {
    if (runtime_) runtime_->Quit();
    session_.reset();
    runtime_.reset();  // the renderer goes with it, while the GL context still exists
}

bool GameApp::LoadLevel(int index) {
    levelIndex_ = index;
    framesInLevel_ = 0;
    std::vector<engine::content::Error> errors;
    if (!session_->LoadLevel(levelPath(), errors)) {
        stats_.log.push_back("level " + std::to_string(levelNumber()) + " (" + levelPath() +
                             ") did not load: " + Describe(errors));
        engine::Log::Error(stats_.log.back());
        return false;
    }
    ++stats_.levelsLoaded;
    label_.Show(levelNumber());
    stats_.log.push_back("frame " + std::to_string(stats_.frames) + ": level " +
                         std::to_string(levelNumber()) + " loaded (" + levelPath() + ")");
    return true;
}

void GameApp::OnLevelWon() {
    ++stats_.completions;
    stats_.log.push_back("frame " + std::to_string(stats_.frames) + ": level " +
                         std::to_string(levelNumber()) + " won");
    nextLevelAt_ = engine::Time::realtimeSinceStartup() + kNextLevelDelay;
}

void GameApp::RunLevelFlow() {
    if (nextLevelAt_ < 0.0 || engine::Time::realtimeSinceStartup() < nextLevelAt_) return;
    nextLevelAt_ = -1.0;
    session_->UnloadLevel();  // gone at the end of the next frame, before anything new starts
    Managers::GameManager::I().Reset();
    LoadLevel((levelIndex_ + 1) % levelCount());
}

float GameApp::NextDelta() {
    if (!realTime_) return kFixedFrame;
    double now = runtime_->clock().Now();
    float dt = lastFrameAt_ < 0.0 ? kFixedFrame : static_cast<float>(now - lastFrameAt_);
    lastFrameAt_ = now;
    return std::clamp(dt, 0.0f, kLongestFrame);
}

bool GameApp::Frame() {
    bool open = true;
    if (window_) {
        window_->PollEvents();
        if (window_->FeedInput(runtime_->input())) open = false;
        if (window_->ShouldClose()) open = false;
    }
    for (const ScriptedTap& tap : scripted_)
        if (tap.frame == stats_.frames) TapPixel(tap.pixel);
    if (autoplay_ && framesInLevel_ >= kSettleFrames && framesInLevel_ % kAutoplayInterval == 0 &&
        !waitingForNextLevel())
        TapFreeScrew();
    runtime_->Step(NextDelta());
    if (window_ && runtime_->input().GetKeyDown(engine::Key::Escape)) open = false;
    ++stats_.frames;
    ++framesInLevel_;
    RunLevelFlow();
    if (window_) window_->SwapBuffers();
    return open;
}

void GameApp::TapPixel(glm::vec2 topLeftPixel) {
    float height = static_cast<float>(runtime_->input().ScreenHeight());
    session_->Tap({topLeftPixel.x, height - topLeftPixel.y});
    ++stats_.taps;
}

bool GameApp::TapFreeScrew() {
    for (ScrewController* screw : session_->Screws()) {
        if (screw->Unscrewing() || Blocked(*screw) || !session_->TapReaches(*screw)) continue;
        session_->Tap(session_->ScreenPointOf(*screw));
        ++stats_.taps;
        return true;
    }
    return false;
}

}  // namespace vellmark
