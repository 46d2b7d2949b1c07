#include "flow/LevelFlow.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/LevelList.h"
#include "flow/LevelSession.h"

namespace vellmark {

std::unique_ptr<LevelFlow> LevelFlow::Start(LevelSession& session, int first, std::string* error) {
    std::unique_ptr<LevelFlow> flow(new LevelFlow(session));
    auto fail = [&](std::string reason) -> std::unique_ptr<LevelFlow> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    std::vector<engine::content::Error> errors;
    flow->levels_ = LevelList::Paths(session.assets(), errors);
    if (!errors.empty()) return fail(engine::content::JoinErrors(errors));
    if (flow->levels_.empty()) return fail("the level list holds no level");
    if (first < 1 || first > flow->levelCount())
        return fail("there is no level " + std::to_string(first) + ": the list has " +
                    std::to_string(flow->levelCount()));
    flow->label_ = LevelLabel::Create(session.assets(), errors);
    if (!errors.empty()) return fail(engine::content::JoinErrors(errors));
    Managers::GameManager& manager = Managers::GameManager::I();
    flow->manager_ = &manager;
    LevelFlow* self = flow.get();
    manager.levelWon.AddListener(
        engine::Delegate<>::FromLambda([self] { self->OnLevelWon(); }, self));
    if (!flow->LoadLevel(first - 1)) return fail(flow->log_.back());
    return flow;
}

LevelFlow::~LevelFlow() {
    if (Managers::GameManager* manager = manager_.Get())
        manager->levelWon.RemoveListener(engine::Delegate<>::FromLambda(nullptr, this));
}

void LevelFlow::Update() {
    ++frame_;
    ++framesInLevel_;
    if (!waitingForNextLevel() || engine::Time::realtimeSinceStartup() < nextLevelAt_) return;
    nextLevelAt_ = -1.0;
    session_.UnloadLevel();  // gone at the end of the next frame, before anything new starts
    if (Managers::GameManager* manager = manager_.Get()) manager->Reset();
    LoadLevel((levelIndex_ + 1) % levelCount());
}

bool LevelFlow::LoadLevel(int index) {
    levelIndex_ = index;
    framesInLevel_ = 0;
    std::vector<engine::content::Error> errors;
    if (!session_.LoadLevel(levelPath(), errors)) {
        log_.push_back("level " + std::to_string(levelNumber()) + " (" + levelPath() +
                       ") did not load: " + engine::content::JoinErrors(errors));
        engine::Log::Error(log_.back());
        return false;
    }
    ++levelsLoaded_;
    label_.Show(levelNumber());
    log_.push_back(FrameText() + ": level " + std::to_string(levelNumber()) + " loaded (" +
                   levelPath() + ")");
    return true;
}

void LevelFlow::OnLevelWon() {
    ++levelsWon_;
    log_.push_back(FrameText() + ": level " + std::to_string(levelNumber()) + " won");
    nextLevelAt_ = engine::Time::realtimeSinceStartup() + kNextLevelDelay;
}

}  // namespace vellmark
