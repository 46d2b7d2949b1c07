#include "puzzle/LevelCompleteChecker.h"

#include <algorithm>

#include "core/GameEventHub.h"
#include "core/GameFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "puzzle/TileController.h"

void LevelCompleteChecker::OnEnable() {
    GameEventHub::SendTileLevelListEvent.AddListener(this,
                                                     &LevelCompleteChecker::OnSendTileLevelList);
    GameEventHub::TileRemovedEvent.AddListener(this, &LevelCompleteChecker::OnTileRemoved);
}

void LevelCompleteChecker::OnDisable() {
    GameEventHub::SendTileLevelListEvent.RemoveListener(this,
                                                        &LevelCompleteChecker::OnSendTileLevelList);
    GameEventHub::TileRemovedEvent.RemoveListener(this, &LevelCompleteChecker::OnTileRemoved);
}

void LevelCompleteChecker::OnSendTileLevelList(TileController* tileController) {
    tileControllers_.emplace_back(tileController);
}

void LevelCompleteChecker::OnTileRemoved(TileController* tileController) {
    auto it = std::find_if(tileControllers_.begin(), tileControllers_.end(),
                           [&](const auto& r) { return r == tileController; });
    if (it != tileControllers_.end()) tileControllers_.erase(it);
    // A board replaced before it was cleared (a side level played over it) leaves its tiles
    // destroyed, never removed.
    std::erase_if(tileControllers_, [](const auto& r) { return !r; });
    if (!tileControllers_.empty()) return;
    // Not tied to this object: the call survives the checker being disabled or destroyed.
    engine::tween::DelayedCall(
        gameObject()->runtime(), kCompletionDelay,
        [flow = gameFlow] {
            if (flow) flow->LevelCompleted();
        },
        engine::tween::UpdateType::Unscaled);
}
