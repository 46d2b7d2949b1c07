/*
 * Gathers the tiles before drawing and runs once, so a tile that becomes active later gets no
 * material from here.
 */
#include "puzzle/TileColorManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "puzzle/BoardModel.h"
#include "puzzle/TileController.h"

void TileColorManager::Start() {
    tileControllers_.clear();
    if (const BoardModel* board = gameObject()->GetComponentInParent<BoardModel>()) {
        for (TileController* tile : board->Tiles())
            if (tile->gameObject()->activeInHierarchy()) tileControllers_.emplace_back(tile);
    }
    // Leaves before the draw, which would index an empty list; a board with no active tiles is not
    // an error.
    if (materials.empty()) {
        if (!tileControllers_.empty())
            engine::Log::Error("TileColorManager: no materials to choose from");
        return;
    }
    for (auto& tile : tileControllers_) {
        int index = engine::Random::Range(0, static_cast<int>(materials.size()));
        tile->SetMaterial(materials[index]);
    }
}
