// LevelManager: the level manager of the game scene — the level chosen by the progression is
// looked up in the level list and built by its LevelGenerator.
//
// At creation it resets, loads the stored progress, counts the templates (empty entries
// included) and builds its index lists, and keeps its object across scene loads. A level's
// template is read when the level is first built, or earlier by PreloadNextLevel. A level
// whose entry is empty or whose template does not build is passed over with a warning.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "flow/GameLevelData.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelManagerBase.h"

namespace Managers {

class LevelManager : public LevelManagerBase {
public:
    void Awake() override;
    void SetMaxLevelCount() override;

    const std::shared_ptr<Vellmark::SO::GameLevelData>& GetCurrentGameLevelData() const {
        return currentGameLevelData;
    }
    // Reads the template the next LoadCurrentLevel builds into the asset database, so that the
    // start builds its board without reading a file. The game manager calls it on a win, while
    // the won panel shows.
    void PreloadNextLevel();
    void LoadLevelForEdit();
    void ClearTestLevel();

    std::shared_ptr<Vellmark::SO::GameLevelData> currentGameLevelData;
    engine::Ref<LevelGenerator> levelGenerator;

protected:
    void LoadLevel() override;

private:
    // The current level's load; false when its entry is empty or its template does not build.
    // `index` is the level index chosen, none when no level could be chosen.
    bool TryLoadLevel(std::optional<int>& index);
    // The entry at the current level index; null (with a warning saying where) when there is
    // none. `index` is as for TryLoadLevel.
    std::shared_ptr<Vellmark::SO::GameLevelData> GetCurrentLevelSo(std::optional<int>& index);
};

}  // namespace Managers
