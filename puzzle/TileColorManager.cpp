#include "puzzle/TileColorManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "puzzle/TileController.h"

void TileColorManager::Start() {
    _tileControllers.clear();
    for (TileController* tile :
         gameObject()->runtime().scenes().FindObjectsOfType<TileController>())
        _tileControllers.emplace_back(tile);
    if (materials.empty()) {
        if (!_tileControllers.empty())
            engine::Log::Error("TileColorManager: no materials to choose from");
        return;
    }
    for (auto& tile : _tileControllers) {
        int index = engine::Random::Range(0, static_cast<int>(materials.size()));
        tile->SetMaterial(materials[index]);
    }
}
