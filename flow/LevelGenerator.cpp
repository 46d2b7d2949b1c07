/*
 * Swaps the board under levelParent: both GenerateLevel overloads clear first, then Build
 * instantiates the template and keeps its root in level_. Clearing takes every child of the
 * parent, not just the board built last.
 */
#include "flow/LevelGenerator.h"

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "puzzle/BoardModel.h"

namespace Managers {

engine::GameObject* LevelGenerator::GenerateLevel(const Vellmark::SO::GameLevelData& level) {
    ClearPreviousLevelObjects();
    // Loaded after the clearing, so a failure here leaves no current board rather than the old
    // one.
    std::shared_ptr<engine::content::Template> board = level.LoadTemplate();
    if (!board) return nullptr;
    return Build(*board, level.path() + ": /levelTemplate");
}

engine::GameObject* LevelGenerator::GenerateLevel(const engine::content::Template& board,
                                                  const std::string& name) {
    ClearPreviousLevelObjects();
    return Build(board, name);
}

engine::GameObject* LevelGenerator::Build(const engine::content::Template& board,
                                          const std::string& name) {
    level_ = engine::content::Instantiate(board, levelParent.Get(), name);
    if (engine::GameObject* root = level_.Get()) BoardModel::EnsureOn(*root);
    return level_.Get();
}

void LevelGenerator::ClearPreviousLevelObjects() {
    // Destruction may wait for the end of the frame; dropping the reference now makes Level() stop
    // returning the old board at once.
    level_.Reset();
    ClearLevelObjects(levelParent.Get());
}

void LevelGenerator::ClearLevelObjects(engine::Transform* parent) {
    if (!parent || parent->childCount() == 0) return;
    std::vector<engine::GameObject*> children;  // destroying must not disturb the walk
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->GetChild(i)->gameObject());
    // While the runtime is quitting, the children go at once instead of waiting for the end of a
    // frame.
    const bool playing = !parent->gameObject()->runtime().quitting();
    for (engine::GameObject* child : children) {
        if (playing)
            engine::Destroy(child);
        else
            engine::DestroyImmediate(child);
    }
}

}  // namespace Managers
