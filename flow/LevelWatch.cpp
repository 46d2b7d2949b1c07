/*
 * Keeps counts and a short log of level loads and wins by listening to the success event, the
 * runtime's scene loads and the current level manager. Follow attaches the watch to the manager of
 * the active scene; the constructor, the scene event and Update all lead to it. The counts live
 * here and not in the manager, so they carry on when the scene is replaced.
 */
#include "flow/LevelWatch.h"

#include <utility>

#include "core/GameEventHub.h"
#include "engine/core/Runtime.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/LevelManager.h"

namespace vellmark {

LevelWatch::LevelWatch(engine::Runtime& runtime) : runtime_(runtime) {
    GameEventHub::GameSuccessEvent.AddListener(
        engine::Delegate<>::FromLambda([this] { OnLevelWon(); }, this));
    runtime_.scenes().sceneLoaded.AddListener(
        engine::Delegate<engine::Scene&>::FromLambda([this](engine::Scene&) { Follow(); }, this));
    // Catches a game scene that was loaded before the watch existed, for which no sceneLoaded
    // event will come.
    Follow();
}

LevelWatch::~LevelWatch() {
    // The delegates passed for removal hold no function, only the owner `this` given when the
    // listeners were added. A listener left behind would call into a destroyed watch.
    GameEventHub::GameSuccessEvent.RemoveListener(engine::Delegate<>::FromLambda(nullptr, this));
    runtime_.scenes().sceneLoaded.RemoveListener(
        engine::Delegate<engine::Scene&>::FromLambda(nullptr, this));
    if (Managers::LevelManager* levels = levels_.Get())
        levels->onLevelLoaded.RemoveListener(engine::Delegate<>::FromLambda(nullptr, this));
}

// The level manager of the scene just loaded; the one before it went with its scene.
void LevelWatch::Follow() {
    auto* levels = GameSceneContext::ActiveBound<Managers::LevelManager>(runtime_);
    // Follow can run repeatedly for one manager; without the equality test a second listener would
    // count each load twice.
    if (!levels || levels == levels_.Get()) return;
    levels_ = levels;
    levels->onLevelLoaded.AddListener(
        engine::Delegate<>::FromLambda([this] { OnLevelLoaded(); }, this));
}

void LevelWatch::Update() {
    // Events fire during the runtime's step, before this call, so a level loaded in the first step
    // is logged as frame 0 and has framesInLevel 1 afterwards.
    ++frame_;
    ++framesInLevel_;
    if (!levels_.Get()) Follow();
}

int LevelWatch::levelNumber() const {
    const Managers::LevelManager* levels = levels_.Get();
    return levels ? levels->levelCounter + 1 : 0;
}

int LevelWatch::levelCount() const {
    const Managers::LevelManager* levels = levels_.Get();
    return levels && levels->vellmarkLevelConfig
               ? static_cast<int>(levels->vellmarkLevelConfig->levelSOList.size())
               : 0;
}

std::string LevelWatch::levelPath() const {
    const Managers::LevelManager* levels = levels_.Get();
    const auto& data = levels ? levels->GetCurrentGameLevelData() : nullptr;
    return data ? data->levelTemplate.path() : std::string();
}

bool LevelWatch::levelFinished() const {
    const auto* manager = GameSceneContext::ActiveBound<Managers::GameManager>(runtime_);
    return manager && manager->State() == Managers::GameState::Finished;
}

std::vector<std::string> LevelWatch::log() const {
    std::vector<std::string> lines;
    lines.reserve(log_.size() + 1);
    if (logLinesDropped_ > 0)
        lines.push_back("(" + std::to_string(logLinesDropped_) + " earlier lines not kept)");
    lines.insert(lines.end(), log_.begin(), log_.end());
    return lines;
}

void LevelWatch::AddLine(std::string line) {
    log_.push_back(std::move(line));
    // The 201st line pushes out the first; log() then returns 201 entries, the note about 1
    // dropped line and the 200 kept.
    if (log_.size() <= kLogTail) return;
    log_.pop_front();
    ++logLinesDropped_;
}

void LevelWatch::OnLevelLoaded() {
    framesInLevel_ = 0;
    ++levelsLoaded_;
    AddLine(FrameText() + ": level " + std::to_string(levelNumber()) + " loaded (" + levelPath() +
            ")");
}

// The success event comes before the progress moves on: the number is the won level's.
void LevelWatch::OnLevelWon() {
    ++levelsWon_;
    AddLine(FrameText() + ": level " + std::to_string(levelNumber()) + " won");
}

}  // namespace vellmark
