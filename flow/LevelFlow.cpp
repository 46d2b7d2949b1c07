/*
 * Starts the first level, then reacts to three events: a started level updates the label, a loaded
 * one is counted and logged, a won one sets a deadline. Update checks that deadline each frame and
 * asks the game manager for the next level once real time reaches it. The object's address is the
 * listeners' key, and the destructor uses it to take them off.
 */
#include "flow/LevelFlow.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/LevelSession.h"

namespace vellmark {

std::unique_ptr<LevelFlow> LevelFlow::Start(LevelSession& session, int levelNumber,
                                            std::string* error) {
    std::unique_ptr<LevelFlow> flow(new LevelFlow());
    // Returning through fail drops flow, and its destructor removes whatever listeners were
    // already added.
    auto fail = [&](std::string reason) -> std::unique_ptr<LevelFlow> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    auto* levels = session.runtime().scenes().FindObjectOfType<Managers::LevelManager>();
    auto* manager = session.runtime().scenes().FindObjectOfType<Managers::GameManager>();
    if (!levels || !manager) return fail("the game scene has no level manager or game manager");
    if (!levels->vellmarkLevelConfig) return fail("the level manager has no level list");
    std::vector<engine::content::Error> errors;
    flow->label_ = LevelLabel::Create(session.assets(), errors);
    if (!errors.empty()) return fail(engine::content::JoinErrors(errors));
    flow->manager_ = manager;
    flow->levels_ = levels;
    LevelFlow* self = flow.get();
    // The listeners go on before SetupStartLevel, since that call loads the first level; added
    // later, they would miss it and levelsLoaded_ would still be 0.
    manager->levelStarted.AddListener(
        engine::Delegate<>::FromLambda([self] { self->OnLevelStarted(); }, self));
    manager->levelWon.AddListener(
        engine::Delegate<>::FromLambda([self] { self->OnLevelWon(); }, self));
    levels->OnLevelLoaded.AddListener(
        engine::Delegate<>::FromLambda([self] { self->OnLevelLoaded(); }, self));
    if (levelNumber > 0) levels->JumpToLevelNumber(levelNumber);
    manager->SetupStartLevel();
    // SetupStartLevel returns nothing, so the count kept by OnLevelLoaded is the sign that a board
    // was made.
    if (flow->levelsLoaded_ == 0)
        return fail("no level loaded at level " + std::to_string(flow->levelNumber()) +
                    " (the log says why)");
    return flow;
}

LevelFlow::~LevelFlow() {
    // Carries no callable: removal goes by the owner pointer, the same one the listeners were
    // added with.
    const auto mine = engine::Delegate<>::FromLambda(nullptr, this);
    if (Managers::GameManager* manager = manager_.Get()) {
        manager->levelStarted.RemoveListener(mine);
        manager->levelWon.RemoveListener(mine);
    }
    if (Managers::LevelManager* levels = levels_.Get()) levels->OnLevelLoaded.RemoveListener(mine);
}

int LevelFlow::levelNumber() const {
    const Managers::GameManager* manager = manager_.Get();
    return manager ? manager->LevelNumber() : 0;
}

int LevelFlow::levelCount() const {
    const Managers::LevelManager* levels = levels_.Get();
    return levels && levels->vellmarkLevelConfig
               ? static_cast<int>(levels->vellmarkLevelConfig->LevelSOList.size())
               : 0;
}

std::string LevelFlow::levelPath() const {
    const Managers::LevelManager* levels = levels_.Get();
    const auto& data = levels ? levels->GetCurrentGameLevelData() : nullptr;
    return data && data->levelTemplate ? data->levelTemplate->path() : std::string();
}

void LevelFlow::Update() {
    ++frame_;
    ++framesInLevel_;
    if (!waitingForNextLevel() || engine::Time::realtimeSinceStartup() < nextLevelAt_) return;
    // Cleared before the start, so that one win starts one level.
    nextLevelAt_ = -1.0;
    if (Managers::GameManager* manager = manager_.Get()) manager->SetupStartLevel();
}

void LevelFlow::OnLevelStarted() {
    label_.Show(levelNumber());
}

void LevelFlow::OnLevelLoaded() {
    framesInLevel_ = 0;
    ++levelsLoaded_;
    log_.push_back(FrameText() + ": level " + std::to_string(levelNumber()) + " loaded (" +
                   levelPath() + ")");
}

void LevelFlow::OnLevelWon() {
    ++levelsWon_;
    // The subtraction counts on the progress having moved on already: after level 3 is won
    // levelNumber() gives 4, and 3 is logged.
    log_.push_back(FrameText() + ": level " + std::to_string(levelNumber() - 1) + " won");
    // A win at 20.0 seconds sets 21.5, and the first Update at or past that time starts the level.
    nextLevelAt_ = engine::Time::realtimeSinceStartup() + kNextLevelDelay;
}

}  // namespace vellmark
