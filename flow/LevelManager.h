// LevelManager: the level manager of the game scene — the level chosen by the progression is
// looked up in the level list and built by its LevelGenerator.
//
// At creation it resets, loads the stored progress, counts the entries (empty ones included)
// and builds its index lists, and keeps its object across scene loads. A level's data file and
// template are read when the level is first built, or earlier by PreloadNextLevel, on a worker
// thread, taken in by the frame that finds them read or by the level start; only the board's
// level and the next one stay read. A level
// whose entry is empty, whose data does not load or whose template does not build is passed over
// with a warning.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Ref.h"
#include "flow/GameLevelData.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelManagerBase.h"
#include "flow/TemplatePreload.h"

namespace Managers {

class LevelManager : public LevelManagerBase {
public:
    void Awake() override;
    void Update() override;
    void SetMaxLevelCount() override;

    const std::shared_ptr<Vellmark::SO::GameLevelData>& GetCurrentGameLevelData() const {
        return currentGameLevelData;
    }
    // Reads the template the next LoadCurrentLevel builds into the asset database, so that the
    // start builds its board without reading a file. The game manager calls it on a win, while
    // the won panel shows; the file is read off the main thread.
    void PreloadNextLevel();
    // Takes the read-ahead template in now, waiting for its file if need be.
    void FinishPreload();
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
    // Lets the database forget the level left, its data and (unless the new board shares it)
    // its template: all of them would add up over a long session.
    void Release(const Vellmark::SO::GameLevelData& previous) const;
    // Whether the level data at `level` and its template are both in `assets` already.
    static bool IsRead(engine::content::AssetDatabase& assets, const std::string& level);

    std::unique_ptr<TemplatePreload> preload_;  // none when nothing is being read ahead
};

}  // namespace Managers
