/*
 * Keeps a list of tiles that grows with one hub event and shrinks with another, and schedules the
 * win when a removal finds it empty. It listens only while enabled, so tiles that register at
 * other times are not counted.
 */
#include "puzzle/LevelCompleteChecker.h"

#include <algorithm>

#include "core/GameEventHub.h"
#include "engine/tween/Shortcuts.h"
#include "flow/GameManager.h"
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
    // Duplicates are kept: a tile that registers twice must also be removed twice before the list
    // can empty.
    _tileControllers.emplace_back(tileController);
}

void LevelCompleteChecker::OnTileRemoved(TileController* tileController) {
    auto it = std::find_if(_tileControllers.begin(), _tileControllers.end(),
                           [&](const auto& r) { return r == tileController; });
    // An unlisted tile erases nothing, yet the check below still runs: with two tiles left nothing
    // happens, with none left a win is scheduled.
    if (it != _tileControllers.end()) _tileControllers.erase(it);
    if (!_tileControllers.empty()) return;
    // Not tied to this object: the call survives the checker being disabled or destroyed.
    engine::tween::DelayedCall(
        kCompletionDelay, [] { Managers::GameManager::I().LevelCompleted(); },
        engine::tween::UpdateType::Unscaled);
}
