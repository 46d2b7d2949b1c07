// LevelGenerator: builds a level's board under the level parent, replacing the one before.
//
// While the game runs the old board is destroyed at the end of the frame, so for the rest of
// that frame old and new boards exist side by side (the old one already on its way out).
#pragma once

#include <string>

#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/GameLevelData.h"

namespace Managers {

class LevelGenerator : public engine::Behaviour {
public:
    // The new board, or null when `level` has no template that builds. The template is read
    // here unless it was preloaded (LevelManager::PreloadNextLevel).
    engine::GameObject* GenerateLevel(const Vellmark::SO::GameLevelData& level);
    // The same from a template held by the caller; `name` says where it came from in messages.
    engine::GameObject* GenerateLevel(const engine::content::Template& board,
                                      const std::string& name);
    void ClearPreviousLevelObjects();
    // Destroys every child of `parent` (at the end of the frame while the game runs); the one
    // way a level leaves the level parent.
    static void ClearLevelObjects(engine::Transform* parent);
    // The root of the board built last; null once it is cleared or gone.
    engine::GameObject* Level() const { return level_.Get(); }

    engine::Ref<engine::Transform> levelParent;

private:
    engine::GameObject* Build(const engine::content::Template& board, const std::string& name);

    engine::Ref<engine::GameObject> level_;
};

}  // namespace Managers
