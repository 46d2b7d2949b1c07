// LevelCompleteChecker: counts the tiles that registered and tells the game manager, one
// second of real time after the last of them announced its removal, that the level is won.
// The game it tells is the injected IGameFlow.
//
// Every removal that leaves the list empty schedules its own call (the game manager
// ignores all but the first); the calls are not cancelled by anything.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IGameFlow;
class TileController;

class LevelCompleteChecker : public engine::Behaviour {
public:
    static constexpr float kCompletionDelay = 1.0f;  // real time

    void OnEnable() override;
    void OnDisable() override;

    size_t TileCount() const { return tileControllers_.size(); }

    std::shared_ptr<IGameFlow> gameFlow;  // injected

private:
    void OnSendTileLevelList(TileController* tileController);
    void OnTileRemoved(TileController* tileController);

    std::vector<engine::Ref<TileController>> tileControllers_;
};
