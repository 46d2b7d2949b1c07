// ILevelProgress: the level position the save manager loads at its creation and stores at
// quit, without knowing the level manager that keeps it (services/ sits below flow/).
#pragma once

namespace Vellmark::SaveManager {

class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    // Reads "playedLevelCount" and "currentLevel" from the store into memory; running it
    // twice in a row changes nothing.
    virtual void LoadValues() = 0;
    // Writes the in-memory "playedLevelCount" and "currentLevel", played or not.
    virtual void SaveValues() = 0;
};

}  // namespace Vellmark::SaveManager
