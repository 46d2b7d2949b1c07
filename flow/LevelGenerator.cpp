#include "flow/LevelGenerator.h"

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Managers {

engine::GameObject* LevelGenerator::GenerateLevel(const Vellmark::SO::GameLevelData& level) {
    ClearPreviousLevelObjects();
    std::shared_ptr<engine::content::Template> board = level.LoadTemplate();
    if (!board) return nullptr;
    return engine::content::Instantiate(*board, levelParent.Get(),
                                        level.path() + ": /levelTemplate");
}

void LevelGenerator::ClearPreviousLevelObjects() {
    ClearLevelObjects(levelParent.Get());
}

void LevelGenerator::ClearLevelObjects(engine::Transform* parent) {
    if (!parent || parent->childCount() == 0) return;
    std::vector<engine::GameObject*> children;  // destroying must not disturb the walk
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->GetChild(i)->gameObject());
    const bool playing = !parent->gameObject()->runtime().quitting();
    for (engine::GameObject* child : children) {
        if (playing)
            engine::Destroy(child);
        else
            engine::DestroyImmediate(child);
    }
}

}  // namespace Managers
